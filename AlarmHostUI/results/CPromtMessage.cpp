/*
 * Turns a command's result code and operation into a one-line notification. A subclass stores the
 * result, the caller sets name and operation, and the subclass's ShowPromt passes its kind to
 * AddNotification. That method picks a pattern by operation and outcome, fills in the four texts
 * and hands the line to the notifier. Name and operation have to be set before ShowPromt, because
 * the line is built at that moment.
 */
#include "results/CPromtMessage.h"
#include <QCoreApplication>
#include "LmGUI/LmMessageNotify.h"
#include "LmGUI/LmSingleton.h"
#include "link/AlarmHostCodes.h"
#include "link/ShownName.h"

using namespace AlarmHostUI;

namespace {

// The line of a result: result, kind, name and operation, one after the other as the source
// pattern has them; one pattern for each operation and outcome, so that a catalogue can word
// each ("Hall PIR: alarm cancelled").
struct PatternText
{
    const char* pSource;
    const char* pComment;
};
struct ResultPattern
{
    int nOperation;
    PatternText done;
    PatternText failed;
};
const char* const PATTERN = "%1 %2 %3 %4";
// The source text is the same in each entry, so the comment alone tells the translations apart and
// has to stay distinct. The macro only marks the pair for the translation tools; the lookup itself
// happens in Pattern.
const ResultPattern s_patterns[] = {
    {OP_ARM, QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "armed"),
     QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "not armed")},
    {OP_DISARM, QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "disarmed"),
     QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "not disarmed")},
    {OP_BYPASS, QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "bypassed"),
     QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "not bypassed")},
    {OP_CANCEL_ALARM, QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "alarm cancelled"),
     QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "alarm not cancelled")},
    {OP_NORMAL, QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "restored"),
     QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "not restored")},
    {OP_ISOLATE, QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "isolated"),
     QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "not isolated")},
    {OP_FORCE_ARM, QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "force armed"),
     QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "not force armed")},
    {OP_OPEN_ALARM, QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "bell started"),
     QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "bell not started")},
    {OP_CLOSE_ALARM, QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "bell stopped"),
     QT_TRANSLATE_NOOP3("CPromtMessage", "%1 %2 %3 %4", "bell not stopped")}};

QString Pattern(int nOperation, bool bDone)
{
    for (const ResultPattern& pattern : s_patterns) {
        if (pattern.nOperation == nOperation) {
            const PatternText& text = bDone ? pattern.done : pattern.failed;
            // Without a catalogue entry translate returns the source text, so the line then shows
            // the four parts one after the other.
            return QCoreApplication::translate("CPromtMessage", text.pSource, text.pComment);
        }
    }
    // Reached by operations without a row, such as OP_ALARM_MODE, which has a text in
    // m_mapOperation but no pattern of its own.
    return QString::fromLatin1(PATTERN);
}

} // namespace

CPromtMessage::CPromtMessage(QObject* parent)
    : QObject(parent), m_nResult(0), m_nOperation(0)
{
    // These texts are translated once, at construction; a later change of language does not reach
    // an existing message's operation words, while its pattern is looked up each time it is shown.
    m_mapOperation.insert(OP_ARM, tr("arm"));
    m_mapOperation.insert(OP_DISARM, tr("Disarm"));
    m_mapOperation.insert(OP_BYPASS, tr("Bypass"));
    m_mapOperation.insert(OP_CANCEL_KEYBOARD_LIGHT, tr("cancel keyboard light"));
    m_mapOperation.insert(OP_ALARM_MODE, tr("alarm mode"));
    m_mapOperation.insert(OP_CANCEL_ALARM, tr("cancel alarm"));
    m_mapOperation.insert(OP_NORMAL, tr("Normal"));
    m_mapOperation.insert(OP_ISOLATE, tr("isolated"));
    m_mapOperation.insert(OP_FORCE_ARM, tr("force arm"));
    m_mapOperation.insert(OP_OPEN_ALARM, tr("start alarm bell"));
    m_mapOperation.insert(OP_CLOSE_ALARM, tr("stop alarm bell"));
}

CPromtMessage::~CPromtMessage() = default;

// Shows nothing in the base, which has no kind of its own to pass on.
void CPromtMessage::ShowPromt()
{
}

void CPromtMessage::SetName(std::string strName)
{
    m_strName = AlarmHostUI::ShownName::FromUtf8(strName);
}

QString CPromtMessage::GetResultText(int nResult)
{
    // Zero counts as success. AddNotification splits at the same point when it chooses the
    // pattern, so the two have to change together.
    return nResult < 0 ? tr("Failed to set") : tr("Success to set");
}

void CPromtMessage::SetOperation(int nOperation)
{
    m_nOperation = nOperation;
}

QString CPromtMessage::GetTypeText()
{
    return tr("AlarmHost");
}

QString CPromtMessage::GetOperationText()
{
    return QString();
}

void CPromtMessage::AddNotification(const QString& strType)
{
    const QString strResult = GetResultText(m_nResult);
    // For an unknown operation the index operator inserts an empty text, which leaves the fourth
    // part blank.
    const QString strOperation = m_mapOperation[m_nOperation];
    // The list follows the order of %1 to %4. With OP_ARM, result 0 picks the "armed" pattern and
    // -1 the "not armed" one.
    const QString strText = ShownName::Fill(Pattern(m_nOperation, m_nResult >= 0), {strResult, strType, m_strName, strOperation});
    LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strText);
}
