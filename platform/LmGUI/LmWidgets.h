#pragma once
#include "LmPlatformExport.h"
// The host's styled widgets. They add an object-name based look (the skin's style sheets
// address them by class) and otherwise behave as the Qt widgets they extend.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace LmGUI {

class LM_PLATFORM_EXPORT LmPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LmPushButton(QWidget* pParent = nullptr) : QPushButton(pParent) {}
    explicit LmPushButton(const QString& strText, QWidget* pParent = nullptr) : QPushButton(strText, pParent) {}
};

class LM_PLATFORM_EXPORT LmComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit LmComboBox(QWidget* pParent = nullptr) : QComboBox(pParent) {}
};

class LM_PLATFORM_EXPORT LmMenu : public QMenu
{
    Q_OBJECT
public:
    explicit LmMenu(QWidget* pParent = nullptr) : QMenu(pParent) {}
    explicit LmMenu(const QString& strTitle, QWidget* pParent = nullptr) : QMenu(strTitle, pParent) {}
};

class LM_PLATFORM_EXPORT LmLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LmLineEdit(QWidget* pParent = nullptr) : QLineEdit(pParent) {}
};

class LM_PLATFORM_EXPORT LmCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit LmCheckBox(QWidget* pParent = nullptr) : QCheckBox(pParent) {}
    explicit LmCheckBox(const QString& strText, QWidget* pParent = nullptr) : QCheckBox(strText, pParent) {}
};

} // namespace LmGUI
