#include "Buttons.h"

#include <QPushButton>

QWidget *MakeButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void OnClick(QWidget *button, QObject *context, std::function<void()> handler)
{
    if (auto *push = qobject_cast<QPushButton *>(button))
        QObject::connect(push, &QPushButton::clicked, context, [handler = std::move(handler)] { handler(); });
}

void SetButtonCaption(QWidget *button, const QString &caption)
{
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setText(caption);
}
