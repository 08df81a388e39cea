/*
 * Checks and double-quotes the SQL identifiers that the statements built in other files use.
 */
#include "SqlNames.h"

using namespace Qt::StringLiterals;

bool isPlainSqlName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    }
    return true;
}

QString quotedSqlName(const QString &name)
{
    QString quoted = name;
    // Each embedded quote is doubled, so a"b becomes "a""b".
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}
