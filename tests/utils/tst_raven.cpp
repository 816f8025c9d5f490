#include "simulator.h"
#include "utils/raven.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

const QString storePath = QStringLiteral("/api/16/store/");

// The simulator keeps header names as sent, and Qt sends them capitalised.
QString header(const QJsonObject& record, const QString& name)
{
    return record.value(QStringLiteral("headers")).toObject().value(name).toString();
}

} // namespace

// The client is a process-wide singleton: the functions run in declaration
// order, from the switched-off client to the program's tags, which can't be removed.
class TestRaven : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(simulator.start());
    }

    void init()
    {
        QVERIFY(simulator.reset());
    }

    void switchedOffClientSendsNothing()
    {
        Raven* raven = Raven::instance();
        QVERIFY(!raven->init(QStringLiteral("http://key:secret@[::1/16")));

        QTest::ignoreMessage(QtDebugMsg, "Raven client is disabled.");
        QVERIFY(raven->init(QString()));

        QTest::ignoreMessage(QtDebugMsg, "Sentry has not been initialized succefully. Failed to send message.");
        Raven::capture(3, QStringLiteral("culprit"), QStringLiteral("lost"), QJsonObject(), QJsonObject());
        raven->waitForIdle();
        QCOMPARE(simulator.records(storePath).size(), 0);

        QTest::ignoreMessage(QtDebugMsg, "Raven client is ready.");
        QVERIFY(raven->init(dsn()));
    }

    void requestHeadersAndBody()
    {
        Raven::capture(3, QStringLiteral("file in function at 1"), QStringLiteral("Http error: HostNotFoundError"),
                       QJsonObject(), QJsonObject());
        Raven::instance()->waitForIdle();

        const QJsonArray records = simulator.records(storePath);
        QCOMPARE(records.size(), 1);
        const QJsonObject record = records.first().toObject();
        QCOMPARE(record.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
        QCOMPARE(header(record, QStringLiteral("Content-Type")), QStringLiteral("application/json"));
        QCOMPARE(header(record, QStringLiteral("User-Agent")), QStringLiteral("Raven-Qt/0.2"));
        const QRegularExpression auth(QStringLiteral(
            "^Sentry sentry_version=5,sentry_client=Raven-Qt/0.2,sentry_timestamp=[0-9]+,"
            "sentry_key=0123456789abcdef0123456789abcdef,sentry_secret=fedcba9876543210fedcba9876543210$"));
        QVERIFY2(auth.match(header(record, QStringLiteral("X-Sentry-Auth"))).hasMatch(),
                 qPrintable(header(record, QStringLiteral("X-Sentry-Auth"))));

        const QJsonObject event = lastEvent();
        QStringList fields;
        for (const char* key : {"culprit", "message", "logger", "platform"})
            fields << event.value(QLatin1String(key)).toString();
        QCOMPARE(fields, QStringList({"file in function at 1", "Http error: HostNotFoundError", "Raven-Qt", "C++/Qt"}));
        QCOMPARE(event.value(QStringLiteral("event_id")).toString().size(), 38);
        QVERIFY(!event.value(QStringLiteral("timestamp")).toString().isEmpty());
        QVERIFY(!event.value(QStringLiteral("user")).toObject().value(QStringLiteral("ip_address")).toString().isEmpty());
    }

    void levelTagsAndExtra_data()
    {
        QTest::addColumn<bool>("programTags");
        QTest::addColumn<int>("level");
        QTest::addColumn<QJsonObject>("eventTags");
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<QString>("levelName");
        QTest::addColumn<QJsonObject>("tags");

        const QJsonObject screen { { "screen", "drug" } };
        const QJsonObject program { { "ENV", "Produkcja" }, { "Version", "1.6.5.0" }, { "Type", "QuillardDesktop" },
                                    { "OS", QString(QSysInfo::productType() + ' ' + QSysInfo::productVersion()) } };
        QJsonObject programAndScreen = program;
        programAndScreen.insert(QStringLiteral("screen"), QStringLiteral("drug"));

        QTest::newRow("unknown level sent as error, no tags")
            << false << 7 << QJsonObject() << QJsonObject() << "error" << QJsonObject();
        QTest::newRow("own tag and extra")
            << false << 3 << screen << QJsonObject { { "vid", "12345" } } << "error" << screen;
        QTest::newRow("own tag kept beside the program's")
            << true << 2 << screen << QJsonObject() << "warning" << programAndScreen;
        QTest::newRow("program's tag overrides own")
            << true << 3 << QJsonObject { { "ENV", "Test" } } << QJsonObject() << "error" << program;
    }

    void levelTagsAndExtra()
    {
        QFETCH(bool, programTags);
        QFETCH(int, level);
        QFETCH(QJsonObject, eventTags);
        QFETCH(QJsonObject, extra);
        QFETCH(QJsonObject, tags);

        if (programTags)
            QVERIFY(Raven::setUpForProgram(dsn()));
        if (level < 0 || level > 4)
            QTest::ignoreMessage(QtDebugMsg, "Wrong sentry log level, default to error.");
        Raven::capture(level, QStringLiteral("here"), QStringLiteral("something failed"), extra, eventTags);
        Raven::instance()->waitForIdle();

        const QJsonObject event = lastEvent();
        QTEST(event.value(QStringLiteral("level")).toString(), "levelName");
        QCOMPARE(event.contains(QStringLiteral("tags")), !tags.isEmpty());
        QCOMPARE(event.value(QStringLiteral("tags")).toObject(), tags);
        QCOMPARE(event.contains(QStringLiteral("extra")), !extra.isEmpty());
        QCOMPARE(event.value(QStringLiteral("extra")).toObject(), extra);
    }

    void captureFromWorkerThread()
    {
        std::unique_ptr<QThread> worker(QThread::create([] {
            Raven::capture(3, QStringLiteral("worker"), QStringLiteral("from a statistics worker"), QJsonObject(),
                           QJsonObject());
        }));
        worker->start();
        QVERIFY(worker->wait(5000));

        QTRY_COMPARE(simulator.records(storePath).size(), 1);
        QCOMPARE(lastEvent().value(QStringLiteral("message")).toString(), QStringLiteral("from a statistics worker"));
    }

    void redirectRepostsTheBodyAndLoopStopsAfterTenHops()
    {
        // Two addresses that send the report to each other: a redirect to the same
        // address would count as the final answer.
        const QString movedPath = QStringLiteral("/api/17/store/");
        QVERIFY(simulator.setFault(storePath, QStringLiteral("302"), movedPath));
        QVERIFY(simulator.setFault(movedPath, QStringLiteral("302"), storePath));
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("^Failed to send log to sentry: \\[TooManyRedirectsError\\]:")));
        Raven::capture(3, QStringLiteral("here"), QStringLiteral("looping"), QJsonObject(), QJsonObject());
        Raven::instance()->waitForIdle();

        // The first post and ten re-posts, taking turns.
        const QJsonArray first = simulator.records(storePath);
        const QJsonArray moved = simulator.records(movedPath);
        QCOMPARE(first.size(), 6);
        QCOMPARE(moved.size(), 5);
        const QJsonObject again = moved.first().toObject();
        QCOMPARE(again.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
        QCOMPARE(again.value(QStringLiteral("body")).toString(),
                 first.first().toObject().value(QStringLiteral("body")).toString());
        QVERIFY(header(again, QStringLiteral("X-Sentry-Auth")).startsWith(QStringLiteral("Sentry sentry_version=5")));
    }

    void waitForIdleEndsOnSilentServer()
    {
        QVERIFY(simulator.setFault(storePath, QStringLiteral("noanswer")));
        Raven::capture(3, QStringLiteral("here"), QStringLiteral("unheard"), QJsonObject(), QJsonObject());
        QTest::ignoreMessage(QtDebugMsg, "Raven loop ended on timeout.");
        Raven::instance()->waitForIdle();
    }

private:
    QString dsn() const
    {
        return QStringLiteral("http://0123456789abcdef0123456789abcdef:fedcba9876543210fedcba9876543210@127.0.0.1:%1/16")
            .arg(simulator.port());
    }

    QJsonObject lastEvent()
    {
        const QJsonArray records = simulator.records(storePath);
        if (records.isEmpty())
            return QJsonObject();
        const QString body = records.last().toObject().value(QStringLiteral("body")).toString();
        return QJsonDocument::fromJson(body.toUtf8()).object();
    }

    Simulator simulator;
};

QTEST_GUILESS_MAIN(TestRaven)
#include "tst_raven.moc"
