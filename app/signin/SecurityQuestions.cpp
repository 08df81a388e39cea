/*
 * Supplies the fixed list of security questions and a non-editable combo box filled with them,
 * which serves as the question chooser.
 */
#include "SecurityQuestions.h"

#include <QComboBox>

using namespace Qt::StringLiterals;

QStringList SecurityQuestions()
{
    return {
        u"1. كجا همسرتون رو ملاقات كرديد؟"_s,           u"2. نام مسن ترين فرد فاميل دورتون چيه؟"_s,
        u"3. ماه عسل خود را كجا به سر برده ايد؟"_s,     u"4. تابستان هاي بچگي خود را كجا سپري كرده ايد؟"_s,
        u"5. غذاي مورد علاقه بچگيتون چي بود؟"_s,        u"6. نام اولين رئيس كاريتون چي بود؟"_s,
        u"7. نام اولين دست آموز يا شاگردتون چي بود؟"_s, u"8. نام كتاب مورد علاقتون چيه؟"_s,
    };
}

QComboBox *MakeQuestionList(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(u"Combo1"_s);
    list->setEditable(false);
    list->addItems(SecurityQuestions());
    // Index -1 leaves the box blank, so callers see an empty currentText until a question is
    // picked.
    list->setCurrentIndex(-1);
    return list;
}
