#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

QString ToolkitTranslationsDirectory() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

bool InstallToolkitTranslation(QCoreApplication& application, const QString& directory)
{
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"), directory))
        return QCoreApplication::installTranslator(translator);
    delete translator;
    return false;
}

}  // namespace app
