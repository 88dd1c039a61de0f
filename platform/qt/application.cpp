// SPDX-License-Identifier: MIT
#include "application.h"

#include "accessibility_hooks.h"
#include "application_info.h"
#include "desktop_connection.h"
#include "form_widget.h"
#include "session_bus.h"
#include "toolkit.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace platform::qt {
namespace {

// Runs a function once, as soon as the widget's first paint has gone to the screen.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget &widget, std::function<void()> then)
        : QObject(&widget)
        , m_then(std::move(then))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued behind the flush that shows the paint.
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

void describeApplication()
{
    QApplication::setApplicationName(QString::fromLatin1(application::kName));
    QApplication::setApplicationVersion(QString::fromLatin1(application::kVersion));
    QApplication::setDesktopFileName(QString::fromLatin1(application::kId));
}

// Each image is read as the PNG it is: left to guess, Qt would first load every image format
// plug-in it has, to ask each whether it reads PNG.
void setWindowIcon()
{
    QIcon icon;
    for (const QFileInfo &file : QDir(QStringLiteral(":/icons")).entryInfoList({"*.png"})) {
        QImageReader reader(file.filePath(), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QApplication::setWindowIcon(icon);
}

namespace {

// Runs the form's window until the user closes it, and destroys it; returns the exit status. A
// form that cannot be built (a description of shapes it cannot draw) is said in one sentence.
int showUntilClosed(const FormModule &startup)
{
    std::optional<FormWidget> built;
    try {
        built.emplace(startup);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s could not start because %s.\n", application::kName, error.what());
        return EXIT_FAILURE;
    }
    FormWidget &form = *built;
    form.show();
    new AfterFirstPaint(form, setWindowIcon);
    return QApplication::exec();
}

} // namespace

int run(const FormModule &startup)
{
    // The program takes no command line. Qt is handed none either, so no option given to the
    // program can restyle it or load plug-ins from elsewhere.
    static std::string programName = application::kName;
    static char *arguments[] = {programName.data(), nullptr};
    int argumentCount = 1;

    stayOffAbsentSessionBus();
    const auto application = connectToDesktop(argumentCount, arguments);
    if (!application)
        return EXIT_FAILURE;
    describeApplication();
    installAccessibilityHooks();

    const int status = showUntilClosed(startup);
    // Qt 6.4's Wayland plug-in can wait for good while it disconnects: its event thread waits
    // for a read that never comes. Its window is gone and there is nothing to save, so on
    // Wayland the program ends here, and the desktop lets go of the connection itself.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace platform::qt

namespace platform {

int run(const FormModule &startup)
{
    return qt::run(startup);
}

} // namespace platform
