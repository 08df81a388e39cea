#pragma once

// The option "hide": the website editor hides its Facebook, Twitter, LinkedIn and feed rows.
bool SiteEditorHidesSocialFields();
