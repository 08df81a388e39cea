/*
 * Reads the editor's "hide" option; only the text "1" counts as set.
 */
#include "SiteEditorOptions.h"

#include "settings/SettingsStore.h"

using namespace Qt::StringLiterals;

bool SiteEditorHidesSocialFields()
{
    return ReadSetting(u"kvsf"_s, u"SettingForm"_s, u"hide"_s) == u"1"_s;
}
