#pragma once
// A small web server on this machine for the version check: it answers every request with one
// version file (or an error status, or never), and notes what was asked and whether the main
// window took input and the wait window was shown while the answer was awaited.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWidget>

#include "pelora/frmCheckLatestVersionMessage.h"
#include "platform/forms/App.h"

namespace dialogtest {

// Answers every GET with one body (or never, when `silent`), and notes what was asked and
// whether the main window took input while the answer was awaited.
class VersionServer : public QObject {
public:
    explicit VersionServer(QByteArray body, int status = 200, bool silent = false)
        : m_body(std::move(body)), m_status(status), m_silent(silent)
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }

    QStringList paths;
    bool mainWindowEnabledWhileAsked = true;
    bool waitWindowShownWhileAsked = false;

private:
    void answer(QTcpSocket* socket)
    {
        m_request += socket->readAll();
        if (!m_request.contains("\r\n\r\n"))
            return;
        paths << QString::fromLatin1(m_request.split(' ').value(1));
        m_request.clear();
        if (QWidget* main = vbf::App::mainWindow())
            mainWindowEnabledWhileAsked = main->isEnabled();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmCheckLatestVersionMessage*>(w) && w->isVisible())
                waitWindowShownWhileAsked = true;
        if (m_silent)
            return;
        const QByteArray reason = m_status == 200 ? "OK" : "Not Found";
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reason
                      + "\r\nContent-Type: text/plain; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_request;
    int m_status;
    bool m_silent;
};

inline QByteArray versionFile(int major, int minor, int revision, const QByteArray& news, const QByteArray& download)
{
    return "Lumarin Latest Version Info\r\n" + QByteArray::number(major) + "\r\n" + QByteArray::number(minor) + "\r\n"
           + QByteArray::number(revision) + "\r\n" + news + "\r\n" + download
           + "\r\n\r\n" + QStringLiteral("1. 备份时不会再覆盖正在使用的文件。\r\n2. 新版本检测不再使窗口停止响应。").toUtf8();
}

} // namespace dialogtest
