/*
 * Finds Qt's translations, with a build-time directory taking precedence over Qt's own, and
 * installs the Russian ones.
 */
#include "toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace app {

QString ToolkitTranslationsDirectory()
{
#ifdef EXAM_BUILT_IN_TRANSLATIONS
    return QStringLiteral(EXAM_BUILT_IN_TRANSLATIONS);
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

bool InstallToolkitTranslation(QCoreApplication& application, const QString& directory)
{
    // The application owns the translator because installTranslator does not; a failed load
    // deletes it.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ru"), directory))
        return QCoreApplication::installTranslator(translator);
    delete translator;
    return false;
}

}  // namespace app
