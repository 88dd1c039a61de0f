// SPDX-License-Identifier: MIT
// The Windows program's file, as Windows reads it under Wine and as MinGW's objdump reads its
// headers: its version record, icons and manifest, the DLLs it imports, its size, and that it is
// a program with a window and no console.

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Last: X11's headers define macros (Status, True, Bool) that would break Qt's.
#include "wine_window_fixture.h"

namespace {

constexpr qint64 kMaxExeBytes = qint64{300} * 1024;

} // namespace

class WineProgramFileTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void programFileHoldsVersionIconsAndManifest();
    void programFileNeedsOnlySystemDlls();

private:
    WineWindowFixture m_wine;
};

void WineProgramFileTest::initTestCase()
{
    QVERIFY2(QFileInfo::exists(kProgram),
             "build the Windows program first: scripts/build --windows");
    QVERIFY2(m_wine.start(QStringLiteral("1024x768x24")), qPrintable(m_wine.error()));
}

void WineProgramFileTest::programFileHoldsVersionIconsAndManifest()
{
    const std::optional<QByteArray> output = m_wine.wine().run(
        kProbe, {QStringLiteral("--resources"), WineSession::windowsPath(kProgram)});
    QVERIFY2(output, qPrintable(m_wine.wine().error()));
    QStringList icons;
    QByteArray manifest;
    for (const QByteArray &line : output->split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.value(0) == "version")
            QCOMPARE(fields.mid(1), (QList<QByteArray>{"1.0.0.0", "1.0.0.0"}));
        else if (fields.value(0) == "icon")
            icons << QString::fromLatin1(fields.mid(1).join(' '));
        else if (fields.value(0) == "manifest")
            manifest = fields.value(1);
    }
    QVERIFY(output->startsWith("version"));
    // width height colours bits: 32x32 in two colours, 32x32 and 16x16 in sixteen.
    QCOMPARE(icons, (QStringList{"32 32 2 1", "32 32 16 4", "16 16 16 4"}));
    QVERIFY(manifest.contains("<dpiAwareness"));
    QVERIFY(manifest.contains("PerMonitorV2"));
}

// Only Windows' own DLLs; and not the accessibility ones, which load when a screen reader first
// asks (the probe's answers in the other tests show that they still answer).
void WineProgramFileTest::programFileNeedsOnlySystemDlls()
{
    QCOMPARE_LE(QFileInfo(kProgram).size(), kMaxExeBytes);
    QProcess objdump;
    objdump.start(QStringLiteral(MINGW_OBJDUMP), {QStringLiteral("-p"), kProgram});
    QVERIFY(objdump.waitForFinished());
    const QString headers = QString::fromLatin1(objdump.readAllStandardOutput());
    QVERIFY2(headers.contains(QStringLiteral("(Windows GUI)")), "a console would open with it");
    const QStringList system = {"kernel32.dll", "user32.dll", "gdi32.dll",   "msvcrt.dll",
                                "oleacc.dll",   "ole32.dll",  "oleaut32.dll"};
    static const QRegularExpression dllName(QStringLiteral("DLL Name: (\\S+)"));
    QStringList imports;
    for (auto match = dllName.globalMatch(headers); match.hasNext();)
        imports << match.next().captured(1).toLower();
    QVERIFY(imports.contains(QStringLiteral("user32.dll")));
    for (const QString &dll : imports)
        QVERIFY2(system.contains(dll), qPrintable(dll + " is not part of Windows"));
    for (const QString dll : {"oleacc.dll", "oleaut32.dll"})
        QVERIFY2(!imports.contains(dll), qPrintable(dll + " would load at every start"));
}

QTEST_GUILESS_MAIN(WineProgramFileTest)
#include "test_wine_program_file.moc"
