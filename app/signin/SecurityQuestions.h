#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// The eight security questions, in their fixed order. The stored question is the whole item
// text, number and full stop included.
QStringList SecurityQuestions();

// The question list of the password-change and recovery windows: not editable, holding the
// eight questions, nothing chosen.
QComboBox *MakeQuestionList(QWidget *parent);
