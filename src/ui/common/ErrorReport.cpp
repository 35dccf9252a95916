#include "ui/common/ErrorReport.h"

#include "ui/common/DialogSeam.h"

#include <QCoreApplication>

namespace vurodor
{

void ReportError(QWidget* parent, const QString& text)
{
    Dialogs().message(parent, QCoreApplication::applicationName(), text);
}

} // namespace vurodor
