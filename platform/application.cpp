#include "form_widget.h"
#include "toolkit.h"

#include <QApplication>

namespace toolkit {

int run(const FormModule &startup)
{
    // The program takes no command line. Qt is handed none either, so no option given to the
    // program can restyle it or load plug-ins from elsewhere.
    static char programName[] = "additive-color-mixing";
    static char *arguments[] = {programName, nullptr};
    int argumentCount = 1;
    QApplication application(argumentCount, arguments);

    FormWidget form(startup);
    form.show();
    return QApplication::exec();
}

} // namespace toolkit
