#include "simulator.h"
#include "utils/networklimits.h"
#include "utils/qthttpget.h"
#include "utils/raven.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString versionPath = QStringLiteral("/desktop/app_version.php");

QNetworkReply::NetworkError errorOf(const QSignalSpy& spy)
{
    return spy.first().first().value<QNetworkReply*>()->error();
}

} // namespace

class TestQtHttpGet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qRegisterMetaType<QNetworkReply*>();
        QVERIFY(simulator.start());
        QVERIFY(Raven::instance()->init(
            QStringLiteral("http://0123456789abcdef0123456789abcdef:fedcba9876543210fedcba9876543210@127.0.0.1:%1/16")
                .arg(simulator.port())));
    }

    void init()
    {
        QVERIFY(simulator.reset());
    }

    void cleanup()
    {
        NetworkLimits::setTransferTimeout(30000);
        Raven::instance()->waitForIdle();
    }

    void postRedirectedBy302ArrivesAsGet()
    {
        const QString path = QStringLiteral("/desktop/usage/search.php");
        QVERIFY(simulator.setFault(path, QStringLiteral("302"), QStringLiteral("/_sim/echo")));

        QtHttpGet http;
        QSignalSpy spy(&http, &QtHttpGet::result);
        http.post(url(path), R"({"app_key":"{6f9619ff-8b86-d011-b42d-00c04fc964ff}"})");
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(errorOf(spy), QNetworkReply::NoError);

        const QJsonArray posted = simulator.records(path);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.first().toObject().value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
        const QJsonArray redirected = simulator.records(QStringLiteral("/_sim/echo"));
        QCOMPARE(redirected.size(), 1);
        QCOMPARE(redirected.first().toObject().value(QStringLiteral("method")).toString(), QStringLiteral("GET"));
        QCOMPARE(redirected.first().toObject().value(QStringLiteral("body")).toString(), QString());
    }

    void replyText_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("text");

        QTest::newRow("NUL byte cuts the text") << QStringLiteral("1.6.6.0") + QChar(0) + QStringLiteral("rest")
                                                << "1.6.6.0";
        QTest::newRow("Polish letters as UTF-8") << QString::fromUtf8("Wersja próbna żółć")
                                                 << QString::fromUtf8("Wersja próbna żółć");
    }

    void replyText()
    {
        QFETCH(QString, body);
        QVERIFY(simulator.setValue(QStringLiteral("app_version"), body));

        QtHttpGet http;
        QSignalSpy spy(&http, &QtHttpGet::result);
        http.get(url(versionPath) + QStringLiteral("?a=version"));
        QTRY_COMPARE(spy.count(), 1);
        auto* reply = spy.first().first().value<QNetworkReply*>();
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QTEST(QtHttpGet::replyText(reply), "text");
    }

    void failureGivesOneResultAndOneReport_data()
    {
        QTest::addColumn<QString>("fault"); // none: nobody listens
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("requests");

        QTest::newRow("404") << "404" << int(QNetworkReply::ContentNotFoundError) << 1;
        // Regression: a 200 whose body breaks off gave a second result from onFinished.
        QTest::newRow("200 cut short") << "truncated" << int(QNetworkReply::RemoteHostClosedError) << 1;
        QTest::newRow("nobody listening") << "" << int(QNetworkReply::ConnectionRefusedError) << 0;
        // The first request and ten hops.
        QTest::newRow("redirect loop ends after ten hops") << "302loop" << int(QNetworkReply::TooManyRedirectsError) << 11;
        QTest::newRow("silent server ends at the time-out") << "noanswer" << int(QNetworkReply::OperationCanceledError) << 1;
        // Fault pinned: a 301 (not followed) gave no result at all, and its owner waited for ever.
        QTest::newRow("301 is not followed") << "301" << int(QNetworkReply::ProtocolUnknownError) << 1;
        QTest::newRow("body of 1 TiB is cut off") << "oversized" << int(QNetworkReply::OperationCanceledError) << 1;
    }

    void failureGivesOneResultAndOneReport()
    {
        QFETCH(QString, fault);
        NetworkLimits::setTransferTimeout(500);
        QString target = url(versionPath) + QStringLiteral("?a=version");
        if (fault.isEmpty())
            target = QStringLiteral("http://127.0.0.1:1/desktop/app_version.php?a=version");
        else
            QVERIFY(simulator.setFault(versionPath, fault));

        QtHttpGet http;
        QSignalSpy spy(&http, &QtHttpGet::result);
        http.get(target);
        QTRY_COMPARE(spy.count(), 1);
        QTEST(int(errorOf(spy)), "error");
        QTEST(int(simulator.records(versionPath).size()), "requests");
        QTRY_COMPARE(sentryEvents().size(), 1);

        // The reply's finished() comes after its error and adds nothing.
        QTest::qWait(300);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(sentryEvents().size(), 1);
    }

    void droppedRequestGivesNoSignal()
    {
        const QString silent = url(versionPath) + QStringLiteral("?a=list");
        QVERIFY(simulator.setFault(versionPath + QStringLiteral("?a=list"), QStringLiteral("noanswer")));

        // A second request drops the first one in flight...
        auto* http = new QtHttpGet;
        QSignalSpy spy(http, &QtHttpGet::result);
        http->get(silent);
        QTRY_COMPARE(simulator.records(versionPath).size(), 1);
        http->get(url(versionPath) + QStringLiteral("?a=version"));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().value<QNetworkReply*>()->url().query(), QStringLiteral("a=version"));

        // ...and so does the owner's end.
        http->get(silent);
        QTRY_COMPARE(simulator.records(versionPath).size(), 3);
        delete http;
        QTest::qWait(300);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(sentryEvents().size(), 0);
    }

private:
    QString url(const QString& path) const { return simulator.baseUrl() + path; }
    QJsonArray sentryEvents() { return simulator.records(QStringLiteral("/api/16/store/")); }

    Simulator simulator;
};

QTEST_GUILESS_MAIN(TestQtHttpGet)
#include "tst_qthttpget.moc"
