// SPDX-License-Identifier: MIT
#include "application.h"

#include "application_info.h"
#include "form_widget.h"
#include "toolkit.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace toolkit {
namespace {

QtMessageHandler defaultMessageHandler = nullptr;

bool desktopNamed()
{
    constexpr std::array kVariables = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    return std::ranges::any_of(
        kVariables, [](const char *variable) { return !qEnvironmentVariableIsEmpty(variable); });
}

// Qt treats a desktop it cannot reach as fatal and aborts, dumping core. While it connects, that
// becomes a sentence and exit status 1; any other message goes where Qt would send it.
void reportUnreachableDesktop(QtMsgType type, const QMessageLogContext &context,
                              const QString &message)
{
    if (type != QtFatalMsg) {
        defaultMessageHandler(type, context, message);
        return;
    }
    std::fprintf(stderr,
                 "%s could not open its window because the graphical desktop could not be "
                 "reached (DISPLAY=%s, WAYLAND_DISPLAY=%s, QT_QPA_PLATFORM=%s).\n",
                 application::kName, qPrintable(qEnvironmentVariable("DISPLAY")),
                 qPrintable(qEnvironmentVariable("WAYLAND_DISPLAY")),
                 qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")));
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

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

int run(const FormModule &startup)
{
    if (!desktopNamed()) {
        std::fprintf(stderr,
                     "%s needs a graphical desktop to show its window, and none is set here "
                     "(DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all unset).\n",
                     application::kName);
        return EXIT_FAILURE;
    }

    // The program takes no command line. Qt is handed none either, so no option given to the
    // program can restyle it or load plug-ins from elsewhere.
    static std::string programName = application::kName;
    static char *arguments[] = {programName.data(), nullptr};
    int argumentCount = 1;

    defaultMessageHandler = qInstallMessageHandler(reportUnreachableDesktop);
    QApplication application(argumentCount, arguments);
    qInstallMessageHandler(defaultMessageHandler);
    describeApplication();

    FormWidget form(startup);
    form.show();
    new AfterFirstPaint(form, setWindowIcon);
    return QApplication::exec();
}

} // namespace toolkit
