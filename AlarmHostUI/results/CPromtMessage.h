#pragma once
#include <QMap>
#include <QObject>
#include <QString>
#include <string>

// One-line notification of a command's outcome; one instance of the base is the factory.
class CPromtMessage : public QObject
{
    Q_OBJECT
public:
    explicit CPromtMessage(QObject* parent);
    ~CPromtMessage() override;

    virtual void ShowPromt();
    virtual void SetName(std::string strName);
    virtual QString GetResultText(int nResult);
    virtual void SetOperation(int nOperation);
    virtual QString GetTypeText();
    virtual QString GetOperationText();

    enum PromtType_e { PROMT_HOST = 0, PROMT_ZONE = 1, PROMT_SUBSYSTEM = 2 };

    // A message of one of the PromtType_e types, null for any other type. The factory is the
    // parent. Defined in CPromtMessageFactory.cpp, beside the subclasses it makes.
    CPromtMessage* CreatePromtMessage(const int& nType, int nResult);

protected:
    // "<result> <type> <name> <operation>" as a notification.
    void AddNotification(const QString& strType);

    QString m_strName;
    int m_nResult;
    QMap<int, QString> m_mapOperation;
    int m_nOperation;
};
