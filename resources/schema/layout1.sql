-- Korvel database, layout 1 (program version 1): what the converter reads into layout 2.
-- Columns in their fixed order.
CREATE TABLE "Table_User" (
  "UserName" TEXT,
  "Password" TEXT,
  "Question" TEXT,
  "Answer" TEXT
);
CREATE TABLE "Table_Site" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Onvan" TEXT,
  "Address" TEXT,
  "Mozoo" TEXT,
  "Email" TEXT,
  "Modir" TEXT,
  "Mobile" TEXT,
  "Yahoo" TEXT,
  "Facebook" TEXT,
  "User" TEXT,
  "Pass" TEXT,
  "Tozihat" TEXT
);
CREATE TABLE "Table_Category" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Category" TEXT
);
CREATE TABLE "Table_Contact" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Name" TEXT,
  "Group" TEXT,
  "Mobile" TEXT,
  "Home" TEXT,
  "Office" TEXT,
  "Email" TEXT,
  "Site" TEXT,
  "Job" TEXT,
  "Address" TEXT,
  "Image" BLOB
);
