#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QWidget;

namespace AlarmHostUI {

// The question asked before a command that reaches many targets: its buttons are named after
// what they do, so that the answer is read, not guessed from "OK".
class CommandConfirmation
{
    Q_DECLARE_TR_FUNCTIONS(AlarmHostUI::CommandConfirmation)
public:
    // Modal. The text, then the listed items one a line; true when strAction was chosen (not
    // Cancel, nor Escape, nor the box closed).
    static bool Ask(QWidget* pParent, const QString& strText, const QString& strAction,
                    const QStringList& listItems = QStringList());
    // The box's own title.
    static QString Title();
    // Items listed before the rest is summed up in a count.
    static const int LISTED_MAX = 20;
};

} // namespace AlarmHostUI
