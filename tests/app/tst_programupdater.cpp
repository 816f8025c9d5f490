#include "simulator.h"

#include "appdir.h"
#include "buildconfig.h"
#include "programupdater.h"
#include "utils/networklimits.h"
#include "utils/raven.h"
#include "versionnumber.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

class tst_ProgramUpdater : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionCompare_data();
    void versionCompare();
    void checkVersion_data();
    void checkVersion();
    void installerNameFromList_data();
    void installerNameFromList();
    void refusedInstallerWritesNothing_data();
    void refusedInstallerWritesNothing();
    void trustedSource_data();
    void trustedSource();
    void installerIsStartedAndProgramQuits();

private:
    // The Raven event whose message starts with `prefix`, or an empty object.
    QJsonObject sentryEvent(const QString& prefix);
    QStringList filesUnder(const QString& path) const;

    Simulator simulator;
    std::unique_ptr<QTemporaryDir> root;
};

namespace
{

const QString versionKey = QStringLiteral("/desktop/app_version.php?a=version");
const QString fileKey = QStringLiteral("/desktop/app_version.php?a=file");

} // namespace

void tst_ProgramUpdater::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<QNetworkReply*>();
    QVERIFY(simulator.start(QUILLARD_SIMULATOR_PORT));
    QVERIFY(Raven::instance()->init(QStringLiteral(
        "http://0123456789abcdef0123456789abcdef:fedcba9876543210fedcba9876543210@127.0.0.1:%1/16")
                                        .arg(simulator.port())));
}

void tst_ProgramUpdater::init()
{
    QVERIFY(simulator.reset());
    // The program's folder is a folder inside the temporary one, so that a
    // write above it would be seen.
    root = std::make_unique<QTemporaryDir>();
    QVERIFY(root->isValid());
    QVERIFY(QDir(root->path()).mkpath(QStringLiteral("app/sub")));
    setProgramDir(root->filePath(QStringLiteral("app")));
}

void tst_ProgramUpdater::cleanup()
{
    NetworkLimits::setTransferTimeout(30000);
    Raven::instance()->waitForIdle();
}

QJsonObject tst_ProgramUpdater::sentryEvent(const QString& prefix)
{
    const QJsonArray events = simulator.records(QStringLiteral("/api/16/store/"));
    for (const QJsonValue& record : events) {
        const QJsonObject event
            = QJsonDocument::fromJson(record.toObject().value(QStringLiteral("body")).toString().toUtf8())
                  .object();
        if (event.value(QStringLiteral("message")).toString().startsWith(prefix))
            return event;
    }
    return QJsonObject();
}

QStringList tst_ProgramUpdater::filesUnder(const QString& path) const
{
    QStringList files;
    QDirIterator it(path, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

void tst_ProgramUpdater::versionCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("greaterOrEqual");

    QTest::newRow("missing part reads as zero") << "1.6.5.0" << "1.6.5" << true;
    QTest::newRow("missing part reads as zero, other way") << "1.6.5" << "1.6.5.0" << true;
    QTest::newRow("numbers, not text: 10 after 9") << "1.10" << "1.9.9.9" << true;
    QTest::newRow("first difference decides") << "2.0.0.0" << "1.9.9.9" << true;
    QTest::newRow("text is zeros") << "0.0.0.0" << "abc" << true;
    QTest::newRow("empty part is zero") << "1.0.5" << "1..5" << true;
    QTest::newRow("empty part is zero, other way") << "1..5" << "1.0.5" << true;
    QTest::newRow("negative part is zero") << "0.0.0.0" << "-1" << true;
    QTest::newRow("number past 32 bits is zero") << "0.0.0.0" << "4294967296" << true;
    QTest::newRow("largest 32-bit number") << "4294967294" << "4294967295" << false;
}

void tst_ProgramUpdater::versionCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QTEST(VersionNumber(a) >= VersionNumber(b), "greaterOrEqual");
}

void tst_ProgramUpdater::checkVersion_data()
{
    QTest::addColumn<QString>("online");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("same version") << "1.6.5.0" << "" << "act";
    QTest::newRow("1.6.5 is 1.6.5.0") << "1.6.5" << "" << "act";
    QTest::newRow("next build") << "1.6.5.1" << "" << "old";
    QTest::newRow("next minor") << "1.7" << "" << "old";
    QTest::newRow("next major") << "2" << "" << "old";
    QTest::newRow("older is no downgrade") << "1.6.4.9" << "" << "act";
    QTest::newRow("empty answer") << "" << "" << "act";
    QTest::newRow("answer that is no version") << "abc" << "" << "act";
    QTest::newRow("fifth part ignored") << "1.6.5.0.9" << "" << "act";
    QTest::newRow("service error") << "1.7" << "500" << "error";
    QTest::newRow("service that never answers") << "1.7" << "noanswer" << "error";
}

void tst_ProgramUpdater::checkVersion()
{
    QFETCH(QString, online);
    QFETCH(QString, fault);
    QFETCH(QString, outcome);
    QVERIFY(simulator.setValue(QStringLiteral("app_version"), online));
    if (!fault.isEmpty())
        QVERIFY(simulator.setFault(versionKey, fault));
    NetworkLimits::setTransferTimeout(500);

    ProgramUpdater updater;
    QSignalSpy old(&updater, &ProgramUpdater::oldVersion);
    QSignalSpy act(&updater, &ProgramUpdater::actVersion);
    QSignalSpy error(&updater, &ProgramUpdater::error);
    updater.checkVersion();
    QTRY_COMPARE(old.count() + act.count() + error.count(), 1);

    if (outcome == QLatin1String("old")) {
        QCOMPARE(old.count(), 1);
        QCOMPARE(old.first(), QVariantList({ QStringLiteral("1.6.5.0"), online }));
    } else if (outcome == QLatin1String("act")) {
        QCOMPARE(act.count(), 1);
    } else {
        QCOMPARE(error.count(), 1);
        QTRY_VERIFY(!sentryEvent(QStringLiteral("Version download error: ")).isEmpty());
        QVERIFY(sentryEvent(QStringLiteral("Version download error: "))
                    .value(QStringLiteral("culprit"))
                    .toString()
                    .startsWith(QStringLiteral("../QuillardDesktop/programupdater in onVersionDownload")));
    }
}

void tst_ProgramUpdater::installerNameFromList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");

    QTest::newRow("name at [1][0][1][1][1]") << R"([0,[[0,[0,[0,"a.exe"]]]]])" << "a.exe";
    QTest::newRow("rest of the document is not read") << R"(["9.9",[[7,["x",[8,"b.exe",9]]],1],{"c":2}])" << "b.exe";
    QTest::newRow("last step missing") << R"([0,[[0,[0,[0]]]]])" << "";
    QTest::newRow("a step is an object") << R"([0,{"0":[0,[0,[0,"a.exe"]]]}])" << "";
    QTest::newRow("name is a number") << R"([0,[[0,[0,[0,7]]]]])" << "";
    QTest::newRow("not JSON") << "{not json" << "";
}

void tst_ProgramUpdater::installerNameFromList()
{
    QFETCH(QString, list);
    QFETCH(QString, name);
    QVERIFY(simulator.setValue(QStringLiteral("app_list"), list));

    ProgramUpdater updater;
    QSignalSpy error(&updater, &ProgramUpdater::error);
    updater.downloadUpdate();
    // The simulator has no such file, so the flow ends in error() after asking for it.
    QTRY_COMPARE(error.count(), 1);
    const QJsonArray requests = simulator.records(fileKey);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(QUrl::fromPercentEncoding(
                 requests.first().toObject().value(QStringLiteral("query")).toString().toUtf8()),
        QStringLiteral("a=file&f=") + name);
    QCOMPARE(filesUnder(root->path()), QStringList());
}

void tst_ProgramUpdater::refusedInstallerWritesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("fault");

    QTest::newRow("empty body") << "setup.sh" << "empty" << "";
    QTest::newRow("name climbs out of the folder") << "../setup.sh" << "file" << "";
    QTest::newRow("name with a folder") << "sub/setup.sh" << "file" << "";
    QTest::newRow("name with a back-slash") << "..\\setup.sh" << "file" << "";
    QTest::newRow("absolute name") << "<root>/setup.sh" << "file" << "";
    QTest::newRow("failed download's error page") << "setup.sh" << "file" << "404";
}

void tst_ProgramUpdater::refusedInstallerWritesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, body);
    QFETCH(QString, fault);
    name.replace(QStringLiteral("<root>"), root->path());
    QVERIFY(simulator.setValue(QStringLiteral("installer_name"), name));
    QVERIFY(simulator.setValue(QStringLiteral("installer_body"), body));
    QVERIFY(
        simulator.setValue(QStringLiteral("installer_marker"), root->filePath(QStringLiteral("started"))));
    if (!fault.isEmpty())
        QVERIFY(simulator.setFault(fileKey, fault));

    ProgramUpdater updater;
    QSignalSpy error(&updater, &ProgramUpdater::error);
    updater.downloadUpdate();
    QTRY_COMPARE(error.count(), 1);
    QTRY_VERIFY(!sentryEvent(QStringLiteral("Updater download error: ")).isEmpty());
    QVERIFY(sentryEvent(QStringLiteral("Updater download error: "))
                .value(QStringLiteral("culprit"))
                .toString()
                .startsWith(QStringLiteral("../QuillardDesktop/programupdater in onUpdaterDownload")));
    QCOMPARE(filesUnder(root->path()), QStringList());
}

void tst_ProgramUpdater::trustedSource_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("trusted");

    QTest::newRow("https anywhere") << "https://api.example.pl/app_version.php?a=file&f=a.exe" << true;
    QTest::newRow("http from 127.0.0.1") << "http://127.0.0.1:8080/a.exe" << true;
    QTest::newRow("http from elsewhere in 127/8") << "http://127.8.9.10/a.exe" << true;
    QTest::newRow("http from ::1") << "http://[::1]:8080/a.exe" << true;
    QTest::newRow("http from localhost") << "http://LocalHost/a.exe" << true;
    QTest::newRow("http from the network") << "http://api.example.pl/a.exe" << false;
    QTest::newRow("host that only starts like loopback") << "http://127.0.0.1.example.pl/a.exe" << false;
    QTest::newRow("host that only starts like localhost") << "http://localhost.example.pl/a.exe" << false;
    QTest::newRow("other scheme on this computer") << "ftp://127.0.0.1/a.exe" << false;
}

void tst_ProgramUpdater::trustedSource()
{
    QFETCH(QString, url);
    QTEST(ProgramUpdater::isTrustedSource(QUrl(url)), "trusted");
}

void tst_ProgramUpdater::installerIsStartedAndProgramQuits()
{
    const QString marker = root->filePath(QStringLiteral("started"));
    QVERIFY(simulator.setValue(QStringLiteral("installer_name"), QStringLiteral("setup.sh")));
    QVERIFY(simulator.setValue(QStringLiteral("installer_marker"), marker));

    ProgramUpdater updater;
    QSignalSpy error(&updater, &ProgramUpdater::error);
    updater.downloadUpdate();
    // Quitting ends the event loop with 0; the watchdog would end it with 3.
    QTimer::singleShot(20000, &updater, [] { QCoreApplication::exit(3); });
    QCOMPARE(QCoreApplication::exec(), 0);

    QCOMPARE(error.count(), 0);
    const QString installer = root->filePath(QStringLiteral("app/setup.sh"));
    QVERIFY(QFileInfo(installer).permissions().testFlag(QFileDevice::ExeOwner));
    const auto markerText = [&marker] {
        QFile file(marker);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_COMPARE_WITH_TIMEOUT(markerText(), QByteArray("started\n"), 10000);
}

QTEST_GUILESS_MAIN(tst_ProgramUpdater)
#include "tst_programupdater.moc"
