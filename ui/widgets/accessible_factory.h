#pragma once

#include <QAccessible>

// Installs an accessibility factory once per process, before the first
// control it serves is made: Qt keeps the first interface it makes for an
// object, so a factory installed later would not reach it.
template <QAccessible::InterfaceFactory Factory>
void InstallAccessibleFactoryOnce()
{
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(Factory), true);
}
