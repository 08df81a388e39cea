-- The one user of a new installation. Its password is the single digit that the sign-in
-- window's "?" button tells.
INSERT INTO "Table_User" ("UserName", "Password", "Question", "Answer") VALUES ('admin', '1', NULL, NULL);
