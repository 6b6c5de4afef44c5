#pragma once

#include <QString>

class QCoreApplication;

namespace app {

// Where the toolkit's translations are (Debian: installed by qt6-translations-l10n;
// Windows: built into the program).
QString ToolkitTranslationsDirectory();

// Loads Qt's own Russian texts (the edit boxes' context menu, the names the
// toolkit gives its own controls for screen readers) whatever the system's
// locale. The locale itself is left alone: the program formats its dates and
// clock by its own rules. Without the translation file the toolkit keeps its
// English texts and nothing is said. Returns whether it was loaded.
bool InstallToolkitTranslation(QCoreApplication& application, const QString& directory);

}  // namespace app
