-- Korvel database, layout 2 (program version 2): the converter writes it from layout 1 (the
-- template KVDB12.mdb) and reads it into layout 3. Columns in their fixed order.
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
  "Tozihat" TEXT,
  "Gmail" TEXT,
  "Twitter" TEXT,
  "Google" TEXT,
  "Rss" TEXT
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
