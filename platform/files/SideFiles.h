#pragma once

#include <QString>
#include <memory>

class QFile;

// The files Korvel writes beside a target before they take its place: "<target>.XXXXXX.part",
// the X six letters or digits, in the target's folder (so the final rename stays on one disk).
// A run that was interrupted (the program killed, the machine off) leaves its side file
// behind (with the journal the database engine keeps beside a side file it writes); the next
// write to the same target removes them, and the start removes those of the database and its
// dated side copies.
namespace SideFiles {

enum class Access
{
    // Only the user may read or write it (0600), as the database itself: backups, the
    // database's side copies, restore's copies.
    Private,
    // As the file it is to become: the mode of the target it replaces, else the mode of a new
    // file (0666 less the user's umask): downloads, exported workbooks.
    AsTarget
};

// Makes and opens (for reading and writing) a new side file of `target`, after removing the
// side files an earlier, interrupted write of `target` left. Null, with a Persian cause in
// *error, when none can be made.
std::unique_ptr<QFile> create(const QString &target, Access access, QString *error);

// Removes the side files an interrupted write of `target` left; nothing else.
void removeStale(const QString &target);

// Removes the side files interrupted writes left of the database `database` and of its dated
// side copies ("KVDB-2024-03-01-101500.mdb"), in the database's folder, and a dated side copy
// that holds exactly the database's bytes (a restore cut off before it replaced the database
// left it); nothing else.
void removeStaleOfDatabase(const QString &database);

} // namespace SideFiles
