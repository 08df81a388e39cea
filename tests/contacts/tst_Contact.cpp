/*
 * Tests the contact editor window, each test over a fresh database and data folder from its own
 * Fixture. The tests cover what the window shows on opening, when Save refuses, how the nine boxes
 * map to columns, and how a photo passes between a chosen file, the window, the row's Image column
 * and a JPEG file under the images folder named after the mobile number. The Fixture opens the
 * window, types into its boxes and clicks its buttons. A ModalAnswerer answers and records every
 * message box and file dialog, so each test can check both what was shown and what the database
 * and folder hold afterwards. Helpers draw pictures of four coloured quarters and compare pixels
 * within a tolerance, because JPEG storage and scaling shift colours slightly.
 */
#include "ContactTestHelpers.h"
#include "EditorFixture.h"
#include "GifWriter.h"
#include "LayoutChecks.h"
#include "TestEnvironment.h"
#include "UrlRecorder.h"
#include "contacts/Contact.h"
#include "contacts/ContactPhoto.h"
#include "core/SharedFlags.h"
#include "ui/ReadingOrder.h"

#include <QGroupBox>
#include <QImageWriter>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Message texts are compared exactly, so their leading and trailing blanks matter.
const QString RequiredText = u" لطفاً فيلدهاي ستاره دار را وارد کنيد"_s;
const QString DuplicateText = u"مخاطبي با اين شماره تلفن همراه قبلاً ثبت شده است "_s;
// Above the 32-bit range, so a contact that keeps this ID through opening and saving shows the
// editor carries IDs as 64-bit values.
constexpr qint64 BigId = 5'000'000'000;

// Nine texts ending in 1 to 9, one per box and column in order.
QStringList numbered(const QString &prefix)
{
    QStringList texts;
    for (int k = 1; k <= 9; ++k)
        texts << prefix + QString::number(k);
    return texts;
}

// A picture of four coloured quarters, so that scaling and orientation show in its pixels.
QImage quarters(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    // The right and bottom quarters take width - width / 2, so odd sizes are covered: for a width
    // of 5 the left half is 2 pixels and the right half 3.
    painter.fillRect(0, 0, width / 2, height / 2, QColor(200, 30, 30));
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(30, 160, 40));
    painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(30, 40, 200));
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(230, 220, 40));
    return picture;
}

bool near(QRgb a, QRgb b)
{
    // 24 per channel allows for JPEG and scaling shifts, yet the four quarter colours still differ
    // by far more in at least one channel.
    constexpr int tolerance = 24;
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Whether `shown` shows the quarters picture (at any size), comparing each quarter's middle.
bool showsQuarters(const QImage &shown)
{
    // The expected picture is drawn at the shown size, so a scaled photo is compared with quarters
    // of the same size; sampling the middle of each quarter stays clear of the blurred borders.
    const QImage expected = quarters(shown.width(), shown.height());
    for (const QPointF at :
         {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        // For a 300 x 200 picture the samples are (75, 50), (225, 50), (75, 150) and (225, 150).
        const QPoint pixel(int(at.x() * shown.width()), int(at.y() * shown.height()));
        if (!near(shown.pixel(pixel), expected.pixel(pixel)))
            return false;
    }
    return true;
}

// `picture` as bytes of `format`.
QByteArray encoded(const QImage &picture, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, quality);
    return bytes;
}

QImage filled(QColor colour)
{
    // 40 x 30 of one colour, used where it only matters which photo is shown.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Whether the middle of `shown` is near `colour`.
bool showsColour(const QImage &shown, QColor colour)
{
    // A null picture never matches, so a missing photo fails the check instead of sampling pixels
    // that do not exist.
    return !shown.isNull() && near(shown.pixel(shown.width() / 2, shown.height() / 2), colour.rgb());
}

// What a string holds once its «quoted» parts (file and folder names) are taken out.
QString withoutQuotedNames(QString text)
{
    // Static, so the pattern is built once; each «…» part is removed with its guillemets.
    static const QRegularExpression quoted(u"«[^»]*»"_s);
    return text.remove(quoted);
}

// A fresh database and the contact editor over it.
struct Fixture : EditorFixture<Contact>
{

    // Boxes 1 to 8 are line edits found by the names Text1 to Text8; box 9 has the same naming but
    // is a QPlainTextEdit, so it has its own accessor below.
    QLineEdit *box(int k) const { return window->findChild<QLineEdit *>(u"Text"_s + QString::number(k)); }
    QPlainTextEdit *address() const { return window->findChild<QPlainTextEdit *>(u"Text9"_s); }

    // Nine texts in column order: the eight line edits, then the address.
    QStringList shown() const
    {
        QStringList texts;
        for (int k = 1; k <= 8; ++k)
            texts << box(k)->text();
        return texts << address()->toPlainText();
    }
    void type(int k, const QString &text)
    {
        // Box 9, the address, takes plain text; every other number is a line edit.
        if (k == 9)
            address()->setPlainText(text);
        else
            box(k)->setText(text);
    }
    // The name is box 1 and the mobile number box 3, the two fields Save requires.
    void typeRequired(const QString &name, const QString &mobile)
    {
        type(1, name);
        type(3, mobile);
    }
    // Saves, answering the one message box that follows.
    void save()
    {
        // The answer is set before the click because the message box opens during the click.
        answerer.answer(QMessageBox::Ok);
        click(u"Button_Save"_s);
    }
    void choosePhoto(const QString &path)
    {
        // Arranges for the next file dialog to take the path, then clicks Command4, which opens
        // that dialog.
        chooseFileInNextDialog(answerer, path);
        click(u"Command4"_s);
    }
    // Chooses a small picture of four quarters.
    void chooseAnyPhoto()
    {
        // Written into the fixture's own temporary folder, outside the data folder whose files
        // some tests list.
        const QString path = pictures.filePath(u"any.png"_s);
        QVERIFY(quarters(90, 60).save(path));
        choosePhoto(path);
    }
    // The type and size of a contact's `Image` column, as the database holds it.
    QStringList imageColumn(qint64 id)
    {
        // SQLite's typeof and length tell an empty blob, shown as "blob" and "0", apart from a
        // NULL.
        return db.rows(u"SELECT typeof(Image), length(Image) FROM Table_Contact WHERE ID = ?"_s, {id})
            .value(0);
    }
    QByteArray fileBytes(const QString &name) const
    {
        QFile file(photoPath(name));
        // Gives empty bytes when the file is missing or cannot be opened.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A photo file in the data folder's images folder, which the first saved photo makes.
    QString photoPath(const QString &name) const
    {
        // The folder is made first so that tests can write files into it before any save has made
        // it.
        QDir().mkpath(folder.file(u"images"_s));
        return folder.file(u"images/"_s + name);
    }

    // Built from the db member inherited from EditorFixture, which is constructed before this
    // member.
    ContactTable contacts{db};
    QTemporaryDir pictures;
};

} // namespace

class ContactTest : public QObject
{
    Q_OBJECT

private slots:
    void designState();
    void requiredFields_data();
    void requiredFields();
    void duplicateMobile_data();
    void duplicateMobile();
    void roundTrip_data();
    void roundTrip();
    void nullColumnsLeaveDesignContents();
    void photoRoundTrip_data();
    void photoRoundTrip();
    void photoFollowsCameraOrientation();
    void contactWithoutPhotoShowsThePlaceholderAndStoresNone();
    void photoComesFromDatabaseWhenFileIsMissing();
    void eachContactShowsItsOwnPhoto_data();
    void eachContactShowsItsOwnPhoto();
    void aFileAnotherNumberNamesIsNeitherReadNorWritten_data();
    void aFileAnotherNumberNamesIsNeitherReadNorWritten();
    void bytesThatAreNoPictureNeverBecomeAPhotoFile();
    void olderDataPhotoFileIsRead_data();
    void olderDataPhotoFileIsRead();
    void unchangedPhotoKeepsItsBytes_data();
    void unchangedPhotoKeepsItsBytes();
    void photoNamesStayInTheImagesFolder_data();
    void photoNamesStayInTheImagesFolder();
    void longNumbersGetShortNamesOfTheirOwn();
    void missingImagesFolderIsMade();
    void changedMobileKeepsOldPhotoFile();
    void notAPictureKeepsPhotoAndTells_data();
    void notAPictureKeepsPhotoAndTells();
    void cancelledChooserKeepsPhoto();
    void failedWriteKeepsWindowAndWritesNothing_data();
    void failedWriteKeepsWindowAndWritesNothing();
    void missingRecordIsToldAndNeverWritten();
    void anEditorWithoutItsDatabaseTellsAndCloses();
    void closingWritesNothing_data();
    void closingWritesNothing();
    void links_data();
    void links();
    void groupSuggestions();
    void controlsLieInsideTheirFrame();
};

void ContactTest::designState()
{
    Fixture f;
    QVERIFY(f.open());
    QCOMPARE(f.window->windowTitle(), u"مخاطب جديد"_s);
    QCOMPARE(f.window->findChild<QLabel *>(u"Label16"_s)->text(), u"مخاطب جديد"_s);
    QCOMPARE(f.shown(), QStringList({{}, {}, {}, {}, {}, {}, u"http://"_s, {}, {}}));
    QCOMPARE(f.window->focusWidget(), f.box(1));
    QCOMPARE(f.child(u"Image1"_s)->toolTip(), u"کليک کنيد"_s);
    QCOMPARE(f.child(u"Image1"_s)->cursor().shape(), Qt::PointingHandCursor);
    // The shipped placeholder is our own picture and shows until a photo is chosen.
    const QImage placeholder = ContactPhoto::placeholder();
    QVERIFY(!placeholder.isNull());
    QCOMPARE(f.window->displayedPhoto(), placeholder);
    // The labels of the two required fields, and only those, carry a star.
    for (int n = 1; n <= 9; ++n) {
        const QString text = f.window->findChild<QLabel *>(u"Label"_s + QString::number(n))->text();
        QCOMPARE(text.startsWith(u'*'), n == 1 || n == 3);
    }
    // Tab goes through the boxes in order, then the photo button, Save and Cancel.
    const QStringList order = {u"Text2"_s,    u"Text3"_s,       u"Text4"_s,        u"Text5"_s,
                               u"Text6"_s,    u"Text7"_s,       u"Text8"_s,        u"Text9"_s,
                               u"Command4"_s, u"Button_Save"_s, u"Button_Cancel"_s};
    // Walks the focus chain from box 1, skipping widgets that take no focus, as Tab does.
    QWidget *at = f.box(1);
    for (const QString &next : order) {
        at = at->nextInFocusChain();
        while (at->focusPolicy() == Qt::NoFocus)
            at = at->nextInFocusChain();
        QCOMPARE(at->objectName(), next);
    }
}

// Only empty fields are refused; a field of blanks counts as filled.
void ContactTest::requiredFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("refused");

    QTest::newRow("empty name") << QString() << u"0912"_s << true;
    QTest::newRow("empty mobile") << u"Ali"_s << QString() << true;
    QTest::newRow("name of blanks passes") << u"   "_s << u"0912"_s << false;
    QTest::newRow("mobile of blanks passes") << u"Ali"_s << u"  "_s << false;
}

void ContactTest::requiredFields()
{
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    QFETCH(bool, refused);
    Fixture f;
    QVERIFY(f.open());
    f.typeRequired(name, mobile);
    // Box 8 gets text too, so a refused save can be shown to leave every typed text in place.
    f.type(8, u"Job"_s);

    f.save();

    // Exactly one message box either way: the refusal warning or the saved notice, each untitled
    // and right-aligned.
    QCOMPARE(f.answerer.seen().size(), 1);
    const ModalAnswerer::SeenBox box = f.answerer.seen().first();
    QCOMPARE(box.title, QString());
    QVERIFY(box.textAlignment & Qt::AlignRight);
    if (refused) {
        QCOMPARE(box.text, RequiredText);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.box(1)->text(), name);
        QCOMPARE(f.box(3)->text(), mobile);
        QCOMPARE(f.box(8)->text(), u"Job"_s);
        QCOMPARE(f.db.count(u"Table_Contact"_s), 0);
    } else {
        QCOMPARE(box.text, u" مخاطب "_s + StoredTextRun(name) + u" ثبت شد "_s);
        QCOMPARE(box.icon, QMessageBox::Information);
        QVERIFY(!f.window->isVisible());
        QCOMPARE(f.contacts.all().size(), 1);
        // Stored values are trimmed: a name of three blanks passes the required check yet is
        // stored as an empty string.
        QCOMPARE(f.contacts.all().first().mid(0, 3),
                 QStringList({name.trimmed(), QString(), mobile.trimmed()}));
    }
}

// The duplicate check compares trimmed numbers exactly: outer blanks are ignored, but inner blanks
// and letter case are not. Changing Other to First's number while editing is not refused.
void ContactTest::duplicateMobile_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("refused");

    QTest::newRow("same number") << false << u"0912 345"_s << true;
    QTest::newRow("same once trimmed") << false << u"  0912 345 "_s << true;
    QTest::newRow("inner blanks differ") << false << u"0912  345"_s << false;
    QTest::newRow("other letter case") << false << u"HOME-1"_s << false;
    QTest::newRow("same letter case") << false << u"home-1"_s << true;
    QTest::newRow("editing to another's number") << true << u"0912 345"_s << false;
}

void ContactTest::duplicateMobile()
{
    QFETCH(bool, editing);
    QFETCH(QString, mobile);
    QFETCH(bool, refused);
    Fixture f;
    f.contacts.add({u"First"_s, {}, u"0912 345"_s});
    f.contacts.add({u"Second"_s, {}, u"home-1"_s});
    // Three contacts are seeded; Other is the one opened in the editing row.
    const qint64 other = f.contacts.add({u"Other"_s, {}, u"0999"_s});
    QVERIFY(f.open(editing, other));
    f.typeRequired(u"Mine"_s, mobile);

    f.save();

    QCOMPARE(f.answerer.seen().size(), 1);
    if (refused) {
        QCOMPARE(f.answerer.seen().first().text, DuplicateText);
        QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
        QVERIFY(f.window->isVisible());
        // On refusal, focus returns to the mobile box with its whole text selected, blanks
        // included.
        QCOMPARE(f.window->focusWidget(), f.box(3));
        QCOMPARE(f.box(3)->selectedText(), mobile);
        QCOMPARE(f.db.count(u"Table_Contact"_s), 3);
    } else {
        QVERIFY(!f.window->isVisible());
        // Adding writes a fourth row; editing rewrites Other in place.
        QCOMPARE(f.db.count(u"Table_Contact"_s), editing ? 3 : 4);
        const qint64 written = editing ? other : f.contacts.lastId();
        QCOMPARE(f.contacts.contact(written).mid(0, 3),
                 QStringList({u"Mine"_s, QString(), mobile.trimmed()}));
    }
}

void ContactTest::roundTrip_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("add") << false;
    QTest::newRow("edit") << true;
}

// Every box reaches its own column, trimmed, and comes back into its own box.
void ContactTest::roundTrip()
{
    QFETCH(bool, editing);
    Fixture f;
    const QStringList stored = numbered(u"stored "_s);
    // Editing opens a contact stored under BigId; adding starts empty with ID 0.
    const qint64 id = editing ? f.contacts.add(stored, BigId) : 0;
    QVERIFY(f.open(editing, id));
    if (editing) {
        QCOMPARE(f.shown(), stored);
        QCOMPARE(f.window->windowTitle(), u"ويرايش مخاطب"_s);
        QCOMPARE(f.window->findChild<QLabel *>(u"Label16"_s)->text(), u"ويرايش مخاطب"_s);
        QCOMPARE(f.window->recordId(), BigId);
    }
    // Every typed text starts with blanks, so each column's value shows whether it was trimmed.
    const QStringList typed = numbered(u"  typed "_s);
    for (int k = 1; k <= 9; ++k)
        f.type(k, typed.at(k - 1));

    f.save();

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text,
             editing ? u" اطلاعات مخاطب "_s + StoredTextRun(typed.first()) + u" به روز شد"_s
                     : u" مخاطب "_s + StoredTextRun(typed.first()) + u" ثبت شد "_s);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Information);
    QVERIFY(!f.window->isVisible());
    // EditFlag must be clear once the window has saved and closed.
    QVERIFY(!EditFlag);
    QStringList expected;
    for (const QString &text : typed)
        expected << text.trimmed();
    QCOMPARE(f.contacts.all(), QList<QStringList>{expected});
    // lastId is the largest ID, and with one row it is the edited one, so an unchanged BigId shows
    // that editing kept the ID.
    const qint64 written = f.contacts.lastId();
    if (editing)
        QCOMPARE(written, BigId);

    // Opened again, the contact shows what was stored.
    QVERIFY(f.open(true, written));
    QCOMPARE(f.shown(), expected);
}

void ContactTest::nullColumnsLeaveDesignContents()
{
    Fixture f;
    QStringList texts(9, u"<null>"_s);
    texts[0] = u"Only a name"_s;
    const qint64 id = f.contacts.add(texts);
    QVERIFY(f.open(true, id));
    QCOMPARE(f.shown(), QStringList({u"Only a name"_s, {}, {}, {}, {}, {}, u"http://"_s, {}, {}}));
    QCOMPARE(f.window->displayedPhoto(), ContactPhoto::placeholder());
}

// The stored size caps the longer side at 1024 and keeps the ratio: 2400 x 1800 becomes 1024 x 768
// and 600 x 1600 becomes 384 x 1024; pictures no longer than 1024 keep their size.
void ContactTest::photoRoundTrip_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("storedSize");

    QTest::newRow("large JPEG") << QByteArray("jpeg") << QSize(2400, 1800) << QSize(1024, 768);
    QTest::newRow("tall GIF") << QByteArray("gif") << QSize(600, 1600) << QSize(384, 1024);
    QTest::newRow("small BMP") << QByteArray("bmp") << QSize(320, 200) << QSize(320, 200);
    QTest::newRow("PNG") << QByteArray("png") << QSize(1024, 1024) << QSize(1024, 1024);
}

// A chosen photo is stored as JPEG at most 1024 pixels long, in its file and in the row, and
// shows again when the contact is opened.
void ContactTest::photoRoundTrip()
{
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(QSize, storedSize);
    Fixture f;
    QTemporaryDir pictures;
    const QString source = pictures.filePath(u"photo."_s + QString::fromLatin1(format));
    const QImage original = quarters(size.width(), size.height());
    // Qt ships no GIF writer, so GIF sources come from WriteGif.
    QVERIFY(format == "gif" ? WriteGif(original, source) : original.save(source, format.constData()));
    QVERIFY(f.open());
    f.typeRequired(u"Ali"_s, u" 0912 111 "_s);

    f.choosePhoto(source);
    QVERIFY(showsQuarters(f.window->displayedPhoto()));
    f.save();

    // Two boxes were seen: the file dialog and the saved notice.
    QCOMPARE(f.answerer.seen().size(), 2);
    QCOMPARE(f.answerer.seen().at(1).icon, QMessageBox::Information);
    // The file is named after the trimmed number: " 0912 111 " gives "0912 111.jpg".
    QFile file(f.photoPath(u"0912 111.jpg"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xFF\xD8\xFF")); // JPEG whatever the source was
    // The row's Image holds the very bytes of the file.
    QCOMPARE(f.contacts.image(f.contacts.lastId()), bytes);
    const QImage stored = QImage::fromData(bytes);
    QCOMPARE(stored.size(), storedSize);
    QVERIFY(showsQuarters(stored));

    // Opened again, the window reads the stored photo back at its stored size.
    QVERIFY(f.open(true, f.contacts.lastId()));
    QCOMPARE(f.window->displayedPhoto().size(), storedSize);
    QVERIFY(showsQuarters(f.window->displayedPhoto()));
}

// A JPEG marked as turned a quarter is stored upright, so its 400 x 200 pixels become 200 x 400.
void ContactTest::photoFollowsCameraOrientation()
{
    Fixture f;
    QTemporaryDir pictures;
    const QString source = pictures.filePath(u"camera.jpg"_s);
    QImageWriter writer(source, "jpeg");
    if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
        QSKIP("this JPEG writer cannot mark a picture's orientation");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(quarters(400, 200)));
    QVERIFY(f.open());
    f.typeRequired(u"Ali"_s, u"0912"_s);

    f.choosePhoto(source);
    f.save();

    const QImage stored(f.photoPath(u"0912.jpg"_s));
    QCOMPARE(stored.size(), QSize(200, 400));
    // Turned a quarter clockwise: the red quarter is now at the top right.
    QVERIFY(near(stored.pixel(150, 100), qRgb(200, 30, 30)));
}

// The placeholder is shown, never copied: the contact's row holds an empty photo and no file
// is written under its number.
void ContactTest::contactWithoutPhotoShowsThePlaceholderAndStoresNone()
{
    Fixture f;
    // Listed before the window opens, so any file the save writes, even a copy of the placeholder,
    // would show up in the comparison.
    const QStringList before = filesBelow(f.folder.path());
    QVERIFY(f.open());
    QCOMPARE(f.window->displayedPhoto(), ContactPhoto::placeholder());
    f.typeRequired(u"Ali"_s, u"0912"_s);

    f.save();

    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Information);
    QCOMPARE(filesBelow(f.folder.path()), before);
    // The row holds an empty blob, not NULL.
    QCOMPARE(f.imageColumn(f.contacts.lastId()), (QStringList{u"blob"_s, u"0"_s}));
    QVERIFY(f.open(true, f.contacts.lastId()));
    QCOMPARE(f.window->displayedPhoto(), ContactPhoto::placeholder());
}

// A backup restored without the photo folder still shows each contact's photo.
void ContactTest::photoComesFromDatabaseWhenFileIsMissing()
{
    Fixture f;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(quarters(300, 200).save(&buffer, "jpeg"));
    // The photo lives only in the row; no file exists under the number.
    const qint64 id = f.contacts.add({u"Ali"_s, {}, u"0912"_s}, 0, jpeg);
    QVERIFY(!QFile::exists(f.photoPath(u"0912.jpg"_s)));

    QVERIFY(f.open(true, id));

    QCOMPARE(f.window->displayedPhoto().size(), QSize(300, 200));
    QVERIFY(showsQuarters(f.window->displayedPhoto()));
}

void ContactTest::eachContactShowsItsOwnPhoto_data()
{
    QTest::addColumn<bool>("hasPhoto");
    QTest::newRow("with a photo of its own") << true;
    QTest::newRow("without a photo") << false;
}

// Two contacts with one mobile number share a photo file name. Each shows and keeps the photo
// of its own row, and a save of one never takes or spoils the other's.
void ContactTest::eachContactShowsItsOwnPhoto()
{
    QFETCH(bool, hasPhoto);
    Fixture f;
    // Red and blue, so a pixel check tells whose photo is shown.
    const QByteArray red = encoded(filled(Qt::red), "jpeg");
    const QByteArray blue = encoded(filled(Qt::blue), "jpeg");
    const qint64 first = f.contacts.add({u"First"_s, {}, u"0912"_s}, 0, red);
    const qint64 second = f.contacts.add({u"Second"_s, {}, u"0912"_s}, 0, blue);
    // An empty blob marks a contact with no photo, which, unlike NULL, keeps it from taking the
    // file of its number.
    if (!hasPhoto)
        QVERIFY(f.db.run(u"UPDATE Table_Contact SET Image = X'' WHERE ID = ?"_s, {second}));
    {
        QFile file(f.photoPath(u"0912.jpg"_s)); // the first one's photo
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(red);
    }

    // Second is opened while the shared file holds First's photo.
    QVERIFY(f.open(true, second));
    if (hasPhoto)
        QVERIFY(showsColour(f.window->displayedPhoto(), Qt::blue));
    else
        QCOMPARE(f.window->displayedPhoto(), ContactPhoto::placeholder());
    f.type(1, u"Second, changed"_s);
    f.save();

    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Information);
    // Saving Second keeps its own bytes, or its empty blob, and never takes the file.
    QCOMPARE(f.contacts.image(second), hasPhoto ? blue : QByteArray());
    QCOMPARE(f.contacts.image(first), red);
    // The file of a number that two contacts have is no one's to write.
    QCOMPARE(f.fileBytes(u"0912.jpg"_s), red);
    QVERIFY(f.open(true, first));
    QVERIFY(showsColour(f.window->displayedPhoto(), Qt::red));
}

void ContactTest::aFileAnotherNumberNamesIsNeitherReadNorWritten_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("otherMobile");
    QTest::addColumn<bool>("namedByOther");
    QTest::newRow("no other contact names the file") << u"0912"_s << u"0935"_s << false;
    QTest::newRow("another contact has the number") << u"0912"_s << u"0912"_s << true;
    // A number too long for a file name is kept under its hash, which gives no number back.
    QTest::newRow("another contact has the long number") << QString(120, u'x') << QString(120, u'x') << true;
    // "x" is kept in "_0078.jpg", which older versions wrote for the number "_0078" as typed.
    QTest::newRow("another number as typed names it") << u"x"_s << u"_0078"_s << true;
}

// Two contacts of older data (no Image) whose numbers name one photo file: neither can tell
// whose photo it holds, so neither shows it or takes it when saved, and a photo chosen for one
// is kept in its row without replacing the file, which the other would take for its own.
void ContactTest::aFileAnotherNumberNamesIsNeitherReadNorWritten()
{
    QFETCH(QString, mobile);
    QFETCH(QString, otherMobile);
    QFETCH(bool, namedByOther);
    Fixture f;
    const QByteArray red = encoded(filled(Qt::red), "jpeg");
    // fileNameFor gives the name the number's photo would be stored under; that file is written
    // before either row exists.
    const QString fileName = ContactPhoto::fileNameFor(mobile);
    {
        QFile file(f.photoPath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(red);
    }
    const qint64 own = f.contacts.add({u"Own"_s, {}, mobile});
    const qint64 other = f.contacts.add({u"Other"_s, {}, otherMobile});

    QVERIFY(f.open(true, own));
    // When another row's number names the file, the own row with a NULL Image shows the
    // placeholder; otherwise it shows the file.
    if (namedByOther)
        QCOMPARE(f.window->displayedPhoto(), ContactPhoto::placeholder());
    else
        QVERIFY(showsColour(f.window->displayedPhoto(), Qt::red));
    f.save();
    QCOMPARE(f.answerer.seen().last().icon, QMessageBox::Information);
    // Saving copies the file into the row only when no other number names it, and leaves the file
    // as it was.
    QCOMPARE(f.contacts.image(own), namedByOther ? QByteArray() : red);
    QCOMPARE(f.fileBytes(fileName), red);

    QVERIFY(f.open(true, own));
    const QString blue = f.pictures.filePath(u"blue.png"_s);
    QVERIFY(filled(Qt::blue).save(blue));
    f.choosePhoto(blue);
    f.save();
    QCOMPARE(f.answerer.seen().last().icon, QMessageBox::Information);
    QVERIFY(showsColour(ContactPhoto::readBytes(f.contacts.image(own)), Qt::blue));
    // A newly chosen photo replaces the file only when no other number names it; otherwise the
    // file keeps the red bytes.
    QCOMPARE(f.fileBytes(fileName) == red, namedByOther);

    QVERIFY(f.open(true, other));
    // Other shows the placeholder in every row: either its number names no file, or the file it
    // names is shared.
    QCOMPARE(f.window->displayedPhoto(), ContactPhoto::placeholder());
}

// Bytes of an older row's Image that are no picture stay in the row; they never become a file.
void ContactTest::bytesThatAreNoPictureNeverBecomeAPhotoFile()
{
    Fixture f;
    // Four bytes that form no picture.
    const QByteArray noPicture("\x2a\x04\x00\x00", 4);
    const qint64 id = f.contacts.add({u"Ali"_s, {}, u"0912"_s}, 0, noPicture);
    QVERIFY(f.open(true, id));

    f.save();

    QCOMPARE(f.answerer.seen().last().icon, QMessageBox::Information);
    // The bytes stay in the row unchanged, and no 0912.jpg is made from them.
    QCOMPARE(f.contacts.image(id), noPicture);
    QVERIFY(!QFile::exists(f.photoPath(u"0912.jpg"_s)));
}

// The photo of a row is found under each of several names for one number: the number as typed, a
// two-digit escape, and the four-digit escape that fileNameFor gives.
void ContactTest::olderDataPhotoFileIsRead_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("image"); // empty: Null
    // Older versions wrote a bitmap under the number as typed, whatever its characters.
    QTest::newRow("the number as typed") << u"(021) 555"_s << u"(021) 555.jpg"_s << QByteArray();
    QTest::newRow("an earlier escaped name") << u"a/b"_s << u"_61_2f_62.jpg"_s << QByteArray();
    QTest::newRow("today's name") << u"x0"_s << u"_00780.jpg"_s << QByteArray();
    QTest::newRow("Image holds no picture")
        << u"0912"_s << u"0912.jpg"_s << QByteArray("\x2a\x04\x00\x00", 4);
}

// A row of older data (its Image Null, or no picture) shows the photo file of its number.
void ContactTest::olderDataPhotoFileIsRead()
{
    QFETCH(QString, mobile);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, image);
    Fixture f;
    // Saved as BMP under a .jpg name, so reading it goes by the file's content.
    QVERIFY(quarters(64, 48).save(f.photoPath(fileName), "bmp"));
    const qint64 id = f.contacts.add({u"Office"_s, {}, mobile}, 0, image);

    QVERIFY(f.open(true, id));

    QCOMPARE(f.window->displayedPhoto().size(), QSize(64, 48));
    QVERIFY(showsQuarters(f.window->displayedPhoto()));
}

void ContactTest::unchangedPhotoKeepsItsBytes_data()
{
    QTest::addColumn<bool>("inItsRow");
    QTest::newRow("kept in its row") << true;
    QTest::newRow("older data, kept in its file") << false;
}

// Saving a contact whose photo was not changed stores the very bytes it had: no new JPEG
// generation, no loss of quality with each save.
void ContactTest::unchangedPhotoKeepsItsBytes()
{
    // JPEG at quality 40 in the row, so any re-encoding would change the bytes; in the file case a
    // BMP must be copied as it is, not turned into JPEG.
    QFETCH(bool, inItsRow);
    Fixture f;
    const QByteArray photo =
        inItsRow ? encoded(quarters(300, 200), "jpeg", 40) : encoded(quarters(64, 48), "bmp");
    const qint64 id = f.contacts.add({u"Ali"_s, {}, u"0912"_s}, 0, inItsRow ? photo : QByteArray());
    if (!inItsRow) {
        QFile file(f.photoPath(u"0912.jpg"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(photo);
    }

    // Saved twice, first with the same number and then with a new one; each time the row and the
    // current number's file hold the original bytes.
    for (const QString &mobile : {u"0912"_s, u"0935"_s}) {
        QVERIFY(f.open(true, id));
        f.type(3, mobile);
        f.save();
        QCOMPARE(f.answerer.seen().last().icon, QMessageBox::Information);
        QCOMPARE(f.contacts.image(id), photo);
        QCOMPARE(f.fileBytes(mobile + u".jpg"_s), photo);
    }
}

// Latin letters, slashes, backslashes, colons, dots and the Thaana letter become an underscore and
// four hex digits of their code, while digits, Persian digits, plus, minus and spaces stay; "../x"
// gives "_002e_002e_002f_0078". A number of blanks trims to empty and gets no file.
void ContactTest::photoNamesStayInTheImagesFolder_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("fileName"); // empty: no file, the photo is kept in the row only

    QTest::newRow("parent folder") << u"../x"_s << u"_002e_002e_002f_0078.jpg"_s;
    QTest::newRow("sub folder") << u"a/b"_s << u"_0061_002f_0062.jpg"_s;
    QTest::newRow("backslash and colon") << u"C:\\x"_s << u"_0043_003a_005c_0078.jpg"_s;
    QTest::newRow("blanks only") << u"  "_s << QString();
    QTest::newRow("plain number") << u"+98 912-000"_s << u"+98 912-000.jpg"_s;
    QTest::newRow("Persian digits") << u"۰۹۱۲"_s << u"۰۹۱۲.jpg"_s;
    // These two once shared "_780.jpg".
    QTest::newRow("Latin letter, then a digit") << u"x0"_s << u"_00780.jpg"_s;
    QTest::newRow("Thaana letter") << u"\u0780"_s << u"_0780.jpg"_s;
}

void ContactTest::photoNamesStayInTheImagesFolder()
{
    QFETCH(QString, mobile);
    QFETCH(QString, fileName);
    Fixture f;
    // Listed first, so the test sees exactly one new file or, for blanks, none.
    const QStringList before = filesBelow(f.folder.path());
    QVERIFY(f.open());
    f.typeRequired(u"Ali"_s, mobile);
    f.chooseAnyPhoto();

    f.save();

    QCOMPARE(f.answerer.seen().last().icon, QMessageBox::Information);
    QCOMPARE(f.contacts.all().size(), 1);
    QStringList expected = before;
    if (!fileName.isEmpty()) {
        expected << u"images/"_s + fileName;
        expected.sort();
    }
    QCOMPARE(filesBelow(f.folder.path()), expected);
    const QByteArray stored = f.contacts.image(f.contacts.lastId());
    // The row holds the photo even when no file is written.
    QVERIFY(!stored.isEmpty());
    if (!fileName.isEmpty())
        QCOMPARE(f.fileBytes(fileName), stored);
    QVERIFY(f.open(true, f.contacts.lastId()));
    QVERIFY(showsQuarters(f.window->displayedPhoto()));
}

// A number too long for a file name (about 85 Latin or 60 Persian letters were refused with
// "File name too long") is saved under a short name of its own.
void ContactTest::longNumbersGetShortNamesOfTheirOwn()
{
    Fixture f;
    const QString latin = QString(120, u'x');
    const QString persian = QString(120, u'ب');
    // The numbers of each pair differ only in the last character, so their short names must still
    // differ.
    const QStringList mobiles = {latin + u'1', latin + u'2', persian + u'1', persian + u'2'};
    for (const QString &mobile : mobiles) {
        QVERIFY(f.open());
        f.typeRequired(u"Long"_s, mobile);
        f.chooseAnyPhoto();
        f.save();
        QCOMPARE(f.answerer.seen().last().icon, QMessageBox::Information);
        QCOMPARE(f.contacts.contact(f.contacts.lastId()).value(2), mobile);
    }

    QStringList names = QDir(ContactPhoto::folderPath()).entryList({u"*.jpg"_s}, QDir::Files);
    // none.jpg is not one of these photos and is left out of the count.
    names.removeOne(u"none.jpg"_s);
    QCOMPARE(names.size(), mobiles.size());
    for (const QString &name : std::as_const(names))
        QVERIFY2(name.size() <= 80, qPrintable(name));
    // Each photo is under the name its number gives.
    for (const QString &mobile : mobiles)
        QVERIFY(names.contains(ContactPhoto::fileNameFor(mobile)));
}

void ContactTest::missingImagesFolderIsMade()
{
    Fixture f;
    QVERIFY(f.open());
    // The images folder is removed after the window opens, so the save itself must make it again.
    QVERIFY(QDir(f.folder.file(u"images"_s)).removeRecursively());
    f.typeRequired(u"Ali"_s, u"0912"_s);
    f.chooseAnyPhoto();

    f.save();

    QCOMPARE(f.answerer.seen().last().icon, QMessageBox::Information);
    QVERIFY(QFile::exists(f.photoPath(u"0912.jpg"_s)));
}

// Changing the mobile number copies the photo into the new number's file and leaves the old file
// in place.
void ContactTest::changedMobileKeepsOldPhotoFile()
{
    Fixture f;
    QVERIFY(quarters(80, 60).save(f.photoPath(u"0912.jpg"_s), "jpeg"));
    const qint64 id = f.contacts.add({u"Ali"_s, {}, u"0912"_s});
    QVERIFY(f.open(true, id));
    f.type(3, u"0935"_s);

    f.save();

    QVERIFY(QFile::exists(f.photoPath(u"0912.jpg"_s)));
    const QImage moved(f.photoPath(u"0935.jpg"_s));
    QCOMPARE(moved.size(), QSize(80, 60));
    QVERIFY(showsQuarters(moved));
}

// Pictures of each format, damaged by cutting at various points or by zeroing bytes; each must be
// refused rather than shown half filled.
void ContactTest::notAPictureKeepsPhotoAndTells_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray jpeg = encoded(quarters(320, 240), "jpeg");
    QTest::newRow("text") << QByteArray("this is no picture");
    QTest::newRow("JPEG cut inside its header") << jpeg.left(20);
    QTest::newRow("JPEG cut in half") << jpeg.left(jpeg.size() / 2);
    QTest::newRow("JPEG cut before its end marker") << jpeg.left(jpeg.size() - 2);
    QByteArray garbled = jpeg;
    // Sets 64 bytes from the middle of the JPEG to zero.
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() / 2 + 64; ++i)
        garbled[i] = 0;
    QTest::newRow("JPEG with damaged data") << garbled;
    // Qt's readers gave these cut pictures with the missing part from leftover memory or empty.
    const QByteArray bmp = encoded(quarters(320, 240), "bmp");
    QTest::newRow("BMP cut in half") << bmp.left(bmp.size() / 2);
    QTest::newRow("BMP short of its last row's end") << bmp.left(bmp.size() - 2);
    const QByteArray png = encoded(quarters(320, 240), "png");
    QTest::newRow("PNG cut in half") << png.left(png.size() / 2);
    QTemporaryDir folder;
    const QString gifPath = folder.filePath(u"quarters.gif"_s);
    QVERIFY(WriteGif(quarters(320, 240), gifPath));
    QFile gifFile(gifPath);
    QVERIFY(gifFile.open(QIODevice::ReadOnly));
    const QByteArray gif = gifFile.readAll();
    QTest::newRow("GIF cut in half") << gif.left(gif.size() / 2);
    QTest::newRow("GIF cut inside its last block of data") << gif.left(gif.size() - 12);
}

// A file that is no picture, or a damaged one, is refused and the photo stays.
void ContactTest::notAPictureKeepsPhotoAndTells()
{
    QFETCH(QByteArray, content);
    Fixture f;
    QTemporaryDir pictures;
    const QString good = pictures.filePath(u"good.png"_s);
    QVERIFY(quarters(90, 90).save(good));
    const QString bad = pictures.filePath(u"notes.jpg"_s);
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(f.open());
    // A good photo is chosen first, so a refused file can be shown to keep it.
    f.choosePhoto(good);

    // This time the chooser opens by clicking the picture Image1; the warning that follows is
    // answered with Ok.
    chooseFileInNextDialog(f.answerer, bad);
    f.answerer.answer(QMessageBox::Ok);
    QTest::mouseClick(f.child(u"Image1"_s), Qt::LeftButton);

    // Three boxes are seen: both file dialogs and the warning; QTRY_COMPARE keeps retrying while
    // they run through the event loop.
    QTRY_COMPARE(f.answerer.seen().size(), 3);
    QCOMPARE(f.answerer.seen().at(2).icon, QMessageBox::Warning);
    // The path reads left to right inside the sentence, its digits as they are.
    QVERIFY(f.answerer.seen().at(2).text.contains(LeftToRightRun(QDir::toNativeSeparators(bad))));
    // Still the 90 x 90 good photo.
    QCOMPARE(f.window->displayedPhoto().size(), QSize(90, 90));
}

void ContactTest::cancelledChooserKeepsPhoto()
{
    Fixture f;
    QVERIFY(f.open());
    QString title;
    f.answerer.handle([&title](QWidget *opened) {
        title = opened->windowTitle();
        QCOMPARE(opened->objectName(), u"Pic"_s);
        static_cast<QDialog *>(opened)->reject();
    });
    f.click(u"Command4"_s);

    QCOMPARE(title, u"انتخاب عکس مخاطب"_s);
    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.window->displayedPhoto(), ContactPhoto::placeholder());
}

// Three breakages: row writes refused in the database, a plain file where the images folder
// belongs, and a directory where the photo file belongs.
void ContactTest::failedWriteKeepsWindowAndWritesNothing_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("breakage");

    QTest::newRow("add, row refused") << false << u"row"_s;
    QTest::newRow("edit, row refused") << true << u"row"_s;
    QTest::newRow("add, photo folder unusable") << false << u"folder"_s;
    QTest::newRow("edit, photo folder unusable") << true << u"folder"_s;
    QTest::newRow("edit, a folder in the photo file's place") << true << u"file"_s;
}

// The row and the photo are written together or not at all, and the user is told.
void ContactTest::failedWriteKeepsWindowAndWritesNothing()
{
    QFETCH(bool, editing);
    QFETCH(QString, breakage);
    Fixture f;
    const QStringList stored = numbered(u"stored "_s);
    const qint64 id = f.contacts.add(stored);
    QVERIFY(f.open(editing, id));
    const QStringList typed = numbered(u"typed "_s);
    for (int k = 1; k <= 9; ++k)
        f.type(k, typed.at(k - 1));
    // A photo is chosen so that every save also writes a file.
    f.chooseAnyPhoto();
    // Forgets the file dialog, so seen() below holds only the box the save shows.
    f.answerer.clear();
    // The file the typed mobile number "typed 3" is saved under.
    const QString photoFile = ContactPhoto::filePathFor(u"typed 3"_s);
    if (breakage == u"row"_s) {
        QVERIFY(f.db.refuseWrites(u"Table_Contact"_s));
    } else if (breakage == u"folder"_s) {
        // A file where the photo folder should be.
        QVERIFY(QDir(f.folder.file(u"images"_s)).removeRecursively());
        QFile blocker(f.folder.file(u"images"_s));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    } else {
        // A non-empty directory at the photo file's path.
        QVERIFY(QDir().mkpath(photoFile + u"/inside"_s));
    }
    // Listed after the breakage, so the comparison sees only what the save adds.
    const QStringList filesBefore = filesBelow(f.folder.path());

    f.save();

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Warning);
    QVERIFY(f.answerer.seen().first().text.contains(u"ذخيره نشد"_s));
    // The cause is told in Persian (only file names may be Latin).
    static const QRegularExpression latinWord(u"[A-Za-z]{3,}"_s);
    QVERIFY2(!withoutQuotedNames(f.answerer.seen().first().text).contains(latinWord),
             qPrintable(f.answerer.seen().first().text));
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.shown(), typed);
    // The row keeps its stored texts even when only the file failed, so the row and the photo are
    // written together or not at all.
    QCOMPARE(f.contacts.all(), QList<QStringList>{stored});
    QCOMPARE(filesBelow(f.folder.path()), filesBefore);

    // Once the cause is gone, the same window saves.
    if (breakage == u"row"_s) {
        QVERIFY(f.db.run(u"DROP TRIGGER refuse_insert"_s));
        QVERIFY(f.db.run(u"DROP TRIGGER refuse_update"_s));
    } else if (breakage == u"folder"_s) {
        QVERIFY(QFile::remove(f.folder.file(u"images"_s)));
    } else {
        QVERIFY(QDir(photoFile).removeRecursively());
    }
    // The same window, with its texts still typed, saves on the second try, and the photo file now
    // exists.
    f.save();
    QVERIFY(!f.window->isVisible());
    QVERIFY(QFileInfo(photoFile).isFile());
}

void ContactTest::anEditorWithoutItsDatabaseTellsAndCloses()
{
    Fixture f;
    f.checkClosesToldWithoutTheDatabase();
}

void ContactTest::missingRecordIsToldAndNeverWritten()
{
    // ID 77 was never added, so the editor opens on a record that does not exist.
    Fixture f;
    f.answerer.answer(QMessageBox::Ok);
    // The window tells and closes at once, so it may never be seen active.
    f.show(true, 77);

    QTRY_VERIFY(!f.window->isVisible());
    QCOMPARE(f.answerer.seen().size(), 1);
    QVERIFY(f.answerer.seen().first().text.contains(u"پيدا نشد"_s));
    QVERIFY(!EditFlag);
    // Nothing is written for the missing record.
    QCOMPARE(f.db.count(u"Table_Contact"_s), 0);
}

// Four ways to close, each in add and edit mode: eight rows.
void ContactTest::closingWritesNothing_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("how");

    for (bool editing : {false, true}) {
        const char *mode = editing ? "edit" : "add";
        QTest::addRow("%s, Escape", mode) << editing << u"escape"_s;
        QTest::addRow("%s, Escape in the address box", mode) << editing << u"escape-address"_s;
        QTest::addRow("%s, Cancel", mode) << editing << u"cancel"_s;
        QTest::addRow("%s, close box", mode) << editing << u"close"_s;
    }
}

// Changes are typed but never saved; every way of closing must leave the row as stored, write no
// photo file and show no box.
void ContactTest::closingWritesNothing()
{
    QFETCH(bool, editing);
    QFETCH(QString, how);
    Fixture f;
    const qint64 id = f.contacts.add(numbered(u"stored "_s));
    QVERIFY(f.open(editing, id));
    f.typeRequired(u"Changed"_s, u"0999"_s);

    if (how == u"escape"_s) {
        QTest::keyClick(f.box(3), Qt::Key_Escape);
    } else if (how == u"escape-address"_s) {
        f.address()->setFocus();
        QTest::keyClick(f.address(), Qt::Key_Escape);
    } else if (how == u"cancel"_s) {
        f.click(u"Button_Cancel"_s);
    } else {
        f.window->close();
    }

    QVERIFY(!f.window->isVisible());
    QVERIFY(!EditFlag);
    QCOMPARE(f.contacts.all(), QList<QStringList>{numbered(u"stored "_s)});
    QVERIFY(!QFile::exists(f.photoPath(u"0999.jpg"_s)));
    QCOMPARE(f.answerer.seen().size(), 0);
}

void ContactTest::links_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened");

    QTest::newRow("mail") << u"Ostrel6"_s << 6 << u"ali@home.example"_s
                          << u"mailto:ali@home.example?subject=&body="_s;
    QTest::newRow("mail, empty box") << u"Ostrel6"_s << 6 << QString() << u"mailto:?subject=&body="_s;
    QTest::newRow("web site") << u"Ostrel7"_s << 7 << u"http://ali.example/cv"_s
                              << u"http://ali.example/cv"_s;
    QTest::newRow("web site without scheme")
        << u"Ostrel7"_s << 7 << u"ali.example"_s << u"http://ali.example"_s;
    QTest::newRow("design text only") << u"Ostrel7"_s << 7 << u"http://"_s << QString();
    QTest::newRow("local file") << u"Ostrel7"_s << 7 << u"file:///etc/passwd"_s << QString();
}

void ContactTest::links()
{
    QFETCH(QString, button);
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    Fixture f;
    UrlRecorder recorder;
    QVERIFY(f.open());
    f.type(box, typed);

    f.click(button);

    // No message box appears, even when nothing is opened.
    QCOMPARE(f.answerer.seen().size(), 0);
    QCOMPARE(recorder.onlyUrl(), opened);
}

// Command1 lists the group suggestions in an information box and leaves the typed text of box 2
// and its focus as they were.
void ContactTest::groupSuggestions()
{
    Fixture f;
    QVERIFY(f.open());
    f.type(2, u"typed"_s);
    f.answerer.answer(QMessageBox::Ok);

    f.click(u"Command1"_s);

    QCOMPARE(f.answerer.seen().size(), 1);
    QCOMPARE(f.answerer.seen().first().text, u"دوستان \nهمکاران \nخانواده \nاقوام "_s);
    QCOMPARE(f.answerer.seen().first().icon, QMessageBox::Information);
    QCOMPARE(f.window->focusWidget(), f.box(2));
    QCOMPARE(f.box(2)->text(), u"typed"_s);
}

// No box is cut off by the group box around it, no caption sits on its frame, and no two
// controls cover each other.
void ContactTest::controlsLieInsideTheirFrame()
{
    Fixture f;
    QVERIFY(f.open());
    // Waits until the window is exposed, so its geometry is final before the layout checks run.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get(), PatienceMs));
    auto *group = f.window->findChild<QGroupBox *>(u"AeroGroupBox1"_s);

    QCOMPARE(ControlsOffTheirFrame(group), QStringList());
    QCOMPARE(OverlappingControls(group), QStringList());
}

KORVEL_TEST_MAIN(ContactTest)
#include "tst_Contact.moc"
