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

    // Type 0 host, 1 zone, 2 subsystem; null for any other type. The factory is the parent.
    CPromtMessage* CreatePromtMessage(const int& nType, int nResult);

protected:
    QString m_strName;
    int m_nResult;
    QMap<int, QString> m_mapOperation;
    int m_nOperation;
};
