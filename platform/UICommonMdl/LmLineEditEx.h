#pragma once
#include "LmPlatformExport.h"
#include <QLineEdit>

namespace UICommonMdl {

// The host's line edit with the skin's look.
class LM_PLATFORM_EXPORT LmLineEditEx : public QLineEdit
{
    Q_OBJECT
public:
    explicit LmLineEditEx(QWidget* pParent = nullptr) : QLineEdit(pParent) {}
};

} // namespace UICommonMdl
