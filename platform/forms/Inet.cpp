/*
 * Performs a blocking HTTP GET. A local event loop waits until either the reply finishes or the
 * single-shot timer fires. The status code is then recorded and the body decoded to text.
 */
#include "platform/forms/Inet.h"

#include "platform/forms/FormsError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

namespace vbf {

namespace {
// Tries strict UTF-8 first, then GB18030 when that codec is available, and falls back to Latin-1,
// which accepts any bytes.
QString decodeText(const QByteArray& body) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(body);
    if (!utf8.hasError())
        return asUtf8;
    QStringDecoder gb("GB18030");
    if (gb.isValid()) {
        const QString asGb = gb.decode(body);
        if (!gb.hasError())
            return asGb;
    }
    return QString::fromLatin1(body);
}
} // namespace

QString Inet::OpenURL(const QString& url) const {
    // Reset first, so an invalid URL or a failed connection leaves ResponseCode at 0.
    m_responseCode = 0;
    const QUrl target(url);
    if (!target.isValid() || target.scheme().isEmpty())
        raiseForms(errHttpFailed, QStringLiteral("无效的网址：%1").arg(url));
    QNetworkAccessManager manager;
    QNetworkRequest request(target);
    // Redirects are followed, except from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
        loop.quit();
    });
    if (RequestTimeout > 0)
        timer.start(RequestTimeout * 1000);
    // A reply that has already finished gets no later finished signal to end the loop, so the loop
    // is skipped.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // deleteLater defers deletion to a later pass of the event loop, so the reply is still
    // readable below.
    reply->deleteLater();
    if (!timedOut)
        m_responseCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut)
        raiseForms(errRequestTimedOut, QStringLiteral("请求超时：%1").arg(url));
    if (reply->error() != QNetworkReply::NoError)
        raiseForms(errHttpFailed, QStringLiteral("不能获取 %1：%2").arg(url, reply->errorString()));
    return decodeText(reply->readAll());
}

} // namespace vbf
