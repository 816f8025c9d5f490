#pragma once

#include <QString>

// The parts of a Sentry DSN ("scheme://publickey:secretkey@host[:port]/path/project")
// that the error client needs to address the store API.
struct SentryDsn {
    QString protocol;
    QString publicKey;
    QString secretKey;
    // The host, with ":" and the port when the port isn't 80.
    QString host;
    // The path without its last segment; empty for "/16".
    QString path;
    // The last segment of the path.
    QString projectId;

    // Fills `dsn` from `text`; false, leaving `dsn` as it was, when QUrl finds
    // `text` invalid or no http(s) store address follows from it.
    static bool parse(const QString& text, SentryDsn* dsn);

    // "<protocol>://<host><path>/api/<projectId>/store/"
    QString storeUrl() const;

    // The value of the X-Sentry-Auth header at `timestamp` (seconds since the epoch).
    QString authorization(const QString& clientId, qint64 timestamp) const;
};
