/*
 * Builds the journal's screen and turns its filter fields into a JournalFilter for the model. A
 * change in a field runs through OnFilterChanged, which either hands the new filter to the model
 * or refuses it. Exports run in a JournalExportJob that reports back by signals, and while
 * m_pExport is set no second one starts. Acknowledgements go to the Journal by alarm id, with the
 * ids collected before a dialog opens. The host list and the alarm title are rebuilt when the
 * Journal or its alarm model signals a change.
 */
#include "JournalPane.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QSqlDatabase>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include "ActiveAlarmModel.h"
#include "Journal.h"
#include "JournalExportJob.h"
#include "JournalKind.h"
#include "JournalModel.h"
#include "JournalNameDirectory.h"
#include "LmGUI/LmMessageNotify.h"

namespace AlarmHostClient {

namespace {
// Each change of the search text restarts the single-shot timer, so the database is queried once,
// 300 ms after the last keystroke, and not for each letter.
const int SEARCH_DELAY_MS = 300;

// Gives both tables the same look. The view does not take ownership of the model, so the model has
// to outlive the pane or be destroyed through Qt's own signals.
QTableView* MakeTable(const QString& strName, QAbstractItemModel* pModel, QWidget* pParent)
{
    auto* pTable = new QTableView(pParent);
    pTable->setObjectName(strName);
    pTable->setModel(pModel);
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setWordWrap(false);
    pTable->setAlternatingRowColors(true);
    pTable->verticalHeader()->hide();
    pTable->verticalHeader()->setDefaultSectionSize(20);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->horizontalHeader()->setHighlightSections(false);
    // A short dock still fits beside the page: a few rows, the rest scrolls.
    pTable->setMinimumHeight(110);
    return pTable;
}
}

// The two tables start as null because MakeTable creates them further down, once the filter row is
// in place. The fields get their first values before the signals are connected, so filling them
// does not set off a query.
JournalPane::JournalPane(Journal* pJournal, QWidget* pParent)
    : QWidget(pParent), m_pJournal(pJournal), m_pHost(new QComboBox(this)), m_pKind(new QComboBox(this)),
      m_pFromCheck(new QCheckBox(tr("From"), this)), m_pFrom(new QDateTimeEdit(this)),
      m_pToCheck(new QCheckBox(tr("To"), this)), m_pTo(new QDateTimeEdit(this)), m_pSearch(new QLineEdit(this)),
      m_pSearchTimer(new QTimer(this)), m_pTable(nullptr), m_pAlarmTitle(new QLabel(this)), m_pAlarmTable(nullptr),
      m_pAck(new QPushButton(tr("Acknowledge"), this)), m_pAckAll(new QPushButton(tr("Acknowledge all"), this))
{
    setObjectName(QStringLiteral("JournalPane"));
    m_pHost->setObjectName(QStringLiteral("JournalHostFilter"));
    m_pKind->setObjectName(QStringLiteral("JournalKindFilter"));
    m_pFromCheck->setObjectName(QStringLiteral("JournalFromCheck"));
    m_pFrom->setObjectName(QStringLiteral("JournalFrom"));
    m_pToCheck->setObjectName(QStringLiteral("JournalToCheck"));
    m_pTo->setObjectName(QStringLiteral("JournalTo"));
    m_pSearch->setObjectName(QStringLiteral("JournalSearch"));
    m_pAck->setObjectName(QStringLiteral("AcknowledgeButton"));
    m_pAckAll->setObjectName(QStringLiteral("AcknowledgeAllButton"));
    m_pAlarmTitle->setObjectName(QStringLiteral("ActiveAlarmTitle"));

    // Index 0 with the id 0 means no choice of host. OnNamesChanged relies on this entry staying
    // first, keeps it when it rebuilds the list and falls back to it.
    m_pHost->addItem(tr("All hosts"), 0LL);
    m_pHost->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pKind->addItem(tr("All kinds"), 0);
    for (int nKind : JournalKind::All())
        m_pKind->addItem(JournalKind::DisplayName(nKind), nKind);
    // The time fields begin as the last 24 hours but are disabled, and they count in the filter
    // only once their box is ticked.
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTimeEdit* pEdit : {m_pFrom, m_pTo}) {
        pEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
        pEdit->setCalendarPopup(true);
        pEdit->setEnabled(false);
    }
    m_pFrom->setDateTime(now.addDays(-1));
    m_pTo->setDateTime(now);
    m_pSearch->setPlaceholderText(tr("Search"));
    m_pSearch->setClearButtonEnabled(true);
    m_pSearchTimer->setSingleShot(true);
    m_pSearchTimer->setInterval(SEARCH_DELAY_MS);
    auto* pExport = new QPushButton(tr("Export CSV..."), this);
    pExport->setObjectName(QStringLiteral("JournalExport"));

    auto* pFilters = new QHBoxLayout;
    pFilters->setContentsMargins(0, 0, 0, 0);
    pFilters->addWidget(m_pHost);
    pFilters->addWidget(m_pKind);
    pFilters->addWidget(m_pFromCheck);
    pFilters->addWidget(m_pFrom);
    pFilters->addWidget(m_pToCheck);
    pFilters->addWidget(m_pTo);
    pFilters->addWidget(m_pSearch, 1);
    pFilters->addWidget(pExport);

    m_pTable = MakeTable(QStringLiteral("JournalTable"), pJournal->Model(), this);
    m_pTable->setColumnWidth(JournalModel::COL_TIME, 160);
    m_pTable->setColumnWidth(JournalModel::COL_HOST, 120);
    m_pTable->setColumnWidth(JournalModel::COL_SUBSYSTEM, 95);
    m_pTable->setColumnWidth(JournalModel::COL_ZONE, 105);
    m_pTable->setColumnWidth(JournalModel::COL_KIND, 90);
    m_pTable->setColumnWidth(JournalModel::COL_STATE, 120);
    m_pAlarmTable = MakeTable(QStringLiteral("ActiveAlarmTable"), pJournal->Alarms(), this);
    m_pAlarmTable->setColumnWidth(ActiveAlarmModel::COL_TIME, 160);
    m_pAlarmTable->setColumnWidth(ActiveAlarmModel::COL_HOST, 100);

    auto* pAlarmSide = new QWidget(this);
    auto* pAlarmLayout = new QVBoxLayout(pAlarmSide);
    pAlarmLayout->setContentsMargins(0, 0, 0, 0);
    auto* pAckButtons = new QHBoxLayout;
    pAckButtons->addWidget(m_pAlarmTitle, 1);
    pAckButtons->addWidget(m_pAck);
    pAckButtons->addWidget(m_pAckAll);
    pAlarmLayout->addLayout(pAckButtons);
    pAlarmLayout->addWidget(m_pAlarmTable);

    auto* pSplitter = new QSplitter(Qt::Horizontal, this);
    pSplitter->setObjectName(QStringLiteral("JournalSplitter"));
    pSplitter->addWidget(pAlarmSide);
    pSplitter->addWidget(m_pTable);
    pSplitter->setStretchFactor(0, 0);
    pSplitter->setStretchFactor(1, 1);
    pSplitter->setSizes({400, 880});

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->addLayout(pFilters);
    pLayout->addWidget(pSplitter, 1);

    // The connections come after the initial values, see above; from here on a change of host,
    // kind or time filters at once, while the search text goes through the timer.
    connect(m_pHost, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &JournalPane::OnFilterChanged);
    connect(m_pKind, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &JournalPane::OnFilterChanged);
    connect(m_pFromCheck, &QCheckBox::toggled, m_pFrom, &QWidget::setEnabled);
    connect(m_pToCheck, &QCheckBox::toggled, m_pTo, &QWidget::setEnabled);
    connect(m_pFromCheck, &QCheckBox::toggled, this, &JournalPane::OnFilterChanged);
    connect(m_pToCheck, &QCheckBox::toggled, this, &JournalPane::OnFilterChanged);
    connect(m_pFrom, &QDateTimeEdit::dateTimeChanged, this, &JournalPane::OnFilterChanged);
    connect(m_pTo, &QDateTimeEdit::dateTimeChanged, this, &JournalPane::OnFilterChanged);
    connect(m_pSearch, &QLineEdit::textChanged, m_pSearchTimer, QOverload<>::of(&QTimer::start));
    connect(m_pSearchTimer, &QTimer::timeout, this, &JournalPane::OnFilterChanged);
    connect(pExport, &QPushButton::clicked, this, &JournalPane::OnExport);
    connect(m_pAck, &QPushButton::clicked, this, &JournalPane::OnAcknowledge);
    connect(m_pAckAll, &QPushButton::clicked, this, &JournalPane::OnAcknowledgeAll);
    connect(pJournal, &Journal::signalNamesChanged, this, &JournalPane::OnNamesChanged);
    // The title and the buttons follow modelReset alone, so a change that the alarm model
    // announced just by inserting or removing rows would not reach them.
    connect(pJournal->Alarms(), &QAbstractItemModel::modelReset, this, &JournalPane::OnAlarmsChanged);
    // Both are called by hand once, because names and alarms may already be there before the pane
    // is connected to their signals.
    OnNamesChanged();
    OnAlarmsChanged();
}

// Reads the fields afresh on each call, for the list and for an export. The "All" entries yield 0
// for host and kind, and an unticked time leaves the default of JournalFilter in place. The fields
// show minutes, so a To of 14:30:00.000 is sent as 14:30:59.999 to take in the entries of that
// minute.
JournalFilter JournalPane::CurrentFilter() const
{
    JournalFilter filter;
    filter.llHostId = m_pHost->currentData().toLongLong();
    filter.nKind = m_pKind->currentData().toInt();
    if (m_pFromCheck->isChecked())
        filter.llFromMs = m_pFrom->dateTime().toMSecsSinceEpoch();
    if (m_pToCheck->isChecked())
        filter.llToMs = m_pTo->dateTime().toMSecsSinceEpoch() + 59999;   // the whole minute shown
    filter.strText = m_pSearch->text().trimmed();
    return filter;
}

void JournalPane::OnFilterChanged()
{
    // A From later than To would give an empty list without a word: refused, said at the
    // fields and once in the notifications, and the list keeps its filter.
    const bool bBackwards =
        m_pFromCheck->isChecked() && m_pToCheck->isChecked() && m_pFrom->dateTime() > m_pTo->dateTime();
    const QString strWhy = bBackwards ? tr("\"From\" is later than \"To\": the list keeps its former times.") : QString();
    // Runs on good times too, since an empty tool tip and style sheet are what remove the former
    // warning.
    for (QDateTimeEdit* pEdit : {m_pFrom, m_pTo}) {
        pEdit->setToolTip(strWhy);
        pEdit->setStyleSheet(bBackwards ? QStringLiteral("QDateTimeEdit { color: #e74c3c; }") : QString());
    }
    // The last outcome is kept as a property on the To field, and an unset property reads as
    // false. With From 10:00, a To of 09:00 is notified; moving it to 09:30 is still backwards but
    // stays silent; 10:00 is accepted, because equal times pass, and the next fault is notified
    // again.
    const bool bWasBackwards = m_pTo->property("backwards").toBool();
    m_pTo->setProperty("backwards", bBackwards);
    if (bBackwards) {
        if (!bWasBackwards)
            LmSingleton<LmMessageNotify>::Instance()->AddTextNotification(strWhy);
        // Host, kind and text changes wait as well while the times are backwards. They are not
        // lost, because CurrentFilter reads all fields again on the next accepted change.
        return;
    }
    m_pJournal->Model()->SetFilter(CurrentFilter());
}

// Rebuilds the host list and keeps the choice by host id, since the position of a host may differ
// in the new list.
void JournalPane::OnNamesChanged()
{
    const qint64 llCurrent = m_pHost->currentData().toLongLong();
    // Without the blocker, removing and adding entries would move the current index and start a
    // query for passing states of the list.
    const QSignalBlocker blocker(m_pHost);
    while (m_pHost->count() > 1)
        m_pHost->removeItem(1);
    for (const auto& host : m_pJournal->Names()->Hosts()) {
        // A host without a name is shown by its id, so that it can still be picked.
        const QString strName = host.second.isEmpty() ? QString::number(host.first) : host.second;
        m_pHost->addItem(strName, host.first);
    }
    const int nIndex = m_pHost->findData(llCurrent);
    m_pHost->setCurrentIndex(nIndex >= 0 ? nIndex : 0);
    // The signals were blocked, so a filter that really changed has to be applied by hand. If host
    // 7 was chosen and the new list holds 3 and 9, findData gives -1, the choice falls back to
    // "All hosts" and the list is read again. If 7 is still there, nothing is read.
    if (nIndex < 0 && llCurrent != 0)
        OnFilterChanged();
}

// Takes the filter as it stands now, so later changes in the fields do not affect a running
// export. m_pExport doubles as the busy flag and is cleared in OnExportFinished.
bool JournalPane::ExportTo(const QString& strFile)
{
    if (m_pExport)
        return false;
    m_pExport = new JournalExportJob(m_pJournal->Location(), CurrentFilter(), strFile);
    // A range of 0 to 0 shows a busy bar, as the number of rows is not known beforehand. Auto
    // close and auto reset are off because OnExportFinished takes the dialog down.
    m_pProgress = new QProgressDialog(tr("Exporting the journal to %1...").arg(strFile), tr("Cancel"), 0, 0, this);
    m_pProgress->setObjectName(QStringLiteral("JournalExportProgress"));
    m_pProgress->setWindowTitle(tr("Export journal"));
    m_pProgress->setMinimumDuration(300);
    m_pProgress->setAutoClose(false);
    m_pProgress->setAutoReset(false);
    // The lambda holds the job itself, because m_pExport is set to null when the export ends.
    JournalExportJob* pJob = m_pExport;
    connect(m_pProgress, &QProgressDialog::canceled, this, [pJob]() { pJob->Cancel(); });
    // With the dialog as context the connection ends when the dialog is destroyed. The null check
    // covers the time between deleteLater and that moment.
    connect(m_pExport, &JournalExportJob::signalProgress, m_pProgress, [this](qint64 llRows) {
        if (m_pProgress)
            m_pProgress->setLabelText(tr("Exporting the journal: %1 rows written...").arg(llRows));
    });
    connect(m_pExport, &JournalExportJob::signalFinished, this, &JournalPane::OnExportFinished);
    // Started last, so that no signal of the job can come before its connections exist.
    m_pExport->Start();
    return true;
}

// Ends an export, whether it succeeded, failed or was cancelled. A negative llRows marks a
// failure, while 0 is a success that wrote no rows.
void JournalPane::OnExportFinished(qint64 llRows, const QString& strError)
{
    // The file name is read first, because the job is given up in the next step.
    const QString strFile = m_pExport ? m_pExport->File() : QString();
    if (m_pExport) {
        // This slot runs on the job's own signal, so the job is deleted later from the event loop
        // and not while it may still be emitting.
        m_pExport->deleteLater();
        m_pExport = nullptr;
    }
    if (m_pProgress) {
        m_pProgress->deleteLater();
        m_pProgress = nullptr;
    }
    LmMessageNotify* pNotify = LmSingleton<LmMessageNotify>::Instance();
    if (llRows < 0)
        pNotify->AddTextNotification(tr("Journal export failed: %1").arg(strError));
    else
        pNotify->AddTextNotification(tr("Journal: %1 rows exported to %2").arg(llRows).arg(strFile));
    // Emitted last, when m_pExport is already null, so a receiver may call ExportTo again straight
    // from its slot.
    emit signalExportFinished(llRows, strError);
}

void JournalPane::OnExport()
{
    const QString strFile = QFileDialog::getSaveFileName(this, tr("Export journal"), QStringLiteral("journal.csv"),
                                                         tr("CSV files (*.csv)"));
    // An empty name means the file dialog was cancelled.
    if (!strFile.isEmpty())
        ExportTo(strFile);
}

void JournalPane::OnAcknowledge()
{
    // The ids before the dialog: the queue may change while it is open.
    QList<qint64> listIds;
    for (const QModelIndex& index : m_pAlarmTable->selectionModel()->selectedRows())
        listIds << m_pJournal->Alarms()->AlarmId(index.row());
    // An id of 0 must not pass as a single choice: JournalPgStore::Acknowledge reads an id that is
    // not above 0 as a request for all waiting alarms.
    listIds.removeAll(0);
    if (listIds.isEmpty())
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("AcknowledgeDialog"));
    dialog.setWindowTitle(tr("Acknowledge alarm"));
    dialog.setLabelText(tr("Acknowledge %n alarm(s) as %1. Comment (optional):", nullptr, listIds.size()).arg(Journal::OperatorName()));
    dialog.setOkButtonText(tr("Acknowledge"));
    dialog.setCancelButtonText(tr("Cancel"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // One comment is stored with each selected alarm. It may be empty, and cancelling the dialog
    // has already returned above.
    const QString strComment = dialog.textValue().trimmed();
    for (const qint64 llId : listIds)
        m_pJournal->Acknowledge(llId, strComment);
}

void JournalPane::OnAcknowledgeAll()
{
    // Exactly the alarms on show when asked: one raised while the question is open is not
    // acknowledged unseen.
    QList<qint64> listIds;
    for (const ActiveAlarm& alarm : m_pJournal->Alarms()->Alarms())
        listIds << alarm.llId;
    const int nCount = listIds.size();
    if (nCount == 0)
        return;
    QMessageBox box(QMessageBox::Question, tr("Acknowledge all"),
                    tr("Acknowledge all %n waiting alarm(s) as %1?", nullptr, nCount).arg(Journal::OperatorName()),
                    QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("AcknowledgeAllDialog"));
    QPushButton* pAcknowledge = box.addButton(tr("Acknowledge all"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(pAcknowledge);
    box.exec();
    // Compares with the button itself, so Cancel, Escape and closing the box all leave the alarms
    // waiting.
    if (box.clickedButton() != pAcknowledge)
        return;
    // Goes id by id over the collected list; a single request for all would also take in alarms
    // raised in the meantime.
    for (const qint64 llId : listIds)
        m_pJournal->Acknowledge(llId);
}

// The buttons depend on the number of alarms and not on the selection. With nothing selected,
// OnAcknowledge returns without asking.
void JournalPane::OnAlarmsChanged()
{
    const int nCount = m_pJournal->Alarms()->rowCount();
    m_pAlarmTitle->setText(tr("Active alarms: %1").arg(nCount));
    m_pAckAll->setEnabled(nCount > 0);
    m_pAck->setEnabled(nCount > 0);
}

} // namespace AlarmHostClient
