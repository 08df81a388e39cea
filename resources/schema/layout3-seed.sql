-- The one user of a new installation. Its password is the single digit that the sign-in
-- window's "?" button tells. It has no security question yet, so recovery finds nothing to
-- match until the user sets one. The generator stores the password as a salted hash.
INSERT INTO "Table_User" ("UserName", "Password", "Question", "Answer") VALUES ('admin', '1', NULL, NULL);
