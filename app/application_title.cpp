#include "application_title.h"

#include <QFileInfo>

namespace app {

QString ApplicationTitle(const QString& executablePath)
{
    // Intended: see docs/rules.md, "The error box" (the first character is kept as it is).
    QString name = QFileInfo(executablePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    if (name.isEmpty())
        return name;
    // The first character may be a surrogate pair; keep both halves as they are.
    const qsizetype firstLength =
        name.size() > 1 && name.at(0).isHighSurrogate() && name.at(1).isLowSurrogate() ? 2 : 1;
    return name.left(firstLength) + name.mid(firstLength).toLower();
}

}  // namespace app
