#pragma once

#include "report/ReportDesign.h"

// The two printed reports of the website accounts, as designs for the report layer.

// `Print_Site`: every field of one account (the password too), in two columns of label
// and value pairs with the notes across the width. Its records carry the fields of
// Table_Site by their column names.
ReportDesign PrintSiteDesign();
// `Print_Site_List`: one line per account with title, address, category, e-mail, manager
// and telephone, the column captions on every page and "صفحه n از m" at the bottom.
ReportDesign PrintSiteListDesign();
