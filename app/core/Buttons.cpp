#include "Buttons.h"

#include "Ostrel.h"

#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// The faces of Korvel's buttons, as OLE colours: the program's blue, and the pale face a
// disabled button is drawn on so that its caption still reads.
constexpr uint KorvelFace = 0xC26103;
constexpr uint DisabledFace = 0xDCCAB8;

// Korvel's button as its window designs store it: flat with a highlight, the custom colour
// scheme in the program's blues, a soft bevel and a shadowed caption; the arrow pointer and
// no focus rectangle.
const QString KorvelButtonDesign = uR"(BTYPE = i 8
COLTYPE = i 2
BCOL = c &HC26103
BCOLO = c &HD77800
FCOL = c &HFFFFFF
FCOLO = c &HFFFFFF
SOFT = b -1
FX = i 3
HAND = b 0
FOCUSR = b 0
FONT = f "IRANSansWeb(FaNum),9,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
)"_s;

const Tulbutton::PropertyBag &korvelButtonDesign()
{
    static const Tulbutton::PropertyBag design = [] {
        QStringList dropped;
        const auto bag = Tulbutton::PropertyBag::fromText(KorvelButtonDesign, &dropped);
        Q_ASSERT_X(dropped.isEmpty(), "korvelButtonDesign", qPrintable(dropped.join(u'\n')));
        return bag;
    }();
    return design;
}

} // namespace

QWidget *MakeButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new Ostrel(korvelButtonDesign(), parent);
    button->setObjectName(objectName);
    button->setCaption(caption);
    return button;
}

void OnClick(QWidget *button, QObject *context, std::function<void()> handler)
{
    if (auto *ostrel = qobject_cast<Ostrel *>(button))
        QObject::connect(ostrel, &Ostrel::Click, context, [handler = std::move(handler)] { handler(); });
}

void SetButtonCaption(QWidget *button, const QString &caption)
{
    if (auto *ostrel = qobject_cast<Ostrel *>(button))
        ostrel->setCaption(caption);
}

QString ButtonCaption(const QWidget *button)
{
    const auto *ostrel = qobject_cast<const Ostrel *>(button);
    return ostrel ? ostrel->Caption() : QString();
}

void SetButtonPicture(QWidget *button, const QPixmap &picture, PictureSide side)
{
    if (auto *ostrel = qobject_cast<Ostrel *>(button)) {
        ostrel->setPicturePosition(side == PictureSide::Right ? Tulbutton::cbRight : Tulbutton::cbLeft);
        ostrel->setPictureNormal(picture);
    }
}

void SetButtonEnabled(QWidget *button, bool enabled)
{
    auto *ostrel = qobject_cast<Ostrel *>(button);
    if (!ostrel) {
        button->setEnabled(enabled);
        return;
    }
    if (ostrel->Enabled() == enabled)
        return;
    ostrel->setBackColor(enabled ? KorvelFace : DisabledFace);
    ostrel->setEnabledProperty(enabled);
}
