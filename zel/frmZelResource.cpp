#include "zel/frmZelResource.h"

#include <functional>

#include <QPainter>
#include <QPainterPath>

namespace {

// Each icon is drawn in a 32 by 32 box and scaled to the list's size.
using Drawing = std::function<void(QPainter&)>;

void coin(QPainter& p, qreal x, qreal y) {
    p.setBrush(QColor(240, 190, 40));
    p.setPen(QPen(QColor(150, 100, 0), 1.5));
    p.drawEllipse(QRectF(x, y, 14, 6));
}

void savings(QPainter& p) { // a stack of coins
    for (int i = 0; i < 4; ++i)
        coin(p, 9, 22 - i * 5);
    coin(p, 3, 22);
    coin(p, 15, 22);
}

void checking(QPainter& p) { // a cheque with its lines and signature
    p.setBrush(QColor(220, 240, 255));
    p.setPen(QPen(QColor(30, 80, 150), 1.5));
    p.drawRect(QRectF(2, 8, 28, 16));
    p.drawLine(QPointF(6, 14), QPointF(20, 14));
    p.drawLine(QPointF(6, 19), QPointF(14, 19));
    QPainterPath sign(QPointF(17, 20));
    sign.cubicTo(QPointF(20, 15), QPointF(22, 23), QPointF(27, 18));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sign);
}

void bank(QPainter& p) { // a building with a roof and columns
    p.setPen(QPen(QColor(60, 60, 90), 1.5));
    p.setBrush(QColor(200, 200, 220));
    p.drawPolygon(QPolygonF({QPointF(3, 11), QPointF(16, 3), QPointF(29, 11)}));
    p.drawRect(QRectF(3, 26, 26, 3));
    for (int x : {6, 12, 18, 24})
        p.drawRect(QRectF(x, 13, 2.5, 12));
}

void cash(QPainter& p) { // a bank note
    p.setPen(QPen(QColor(20, 100, 40), 1.5));
    p.setBrush(QColor(140, 210, 140));
    p.drawRect(QRectF(2, 9, 28, 15));
    p.setBrush(QColor(230, 250, 230));
    p.drawEllipse(QPointF(16, 16.5), 4.5, 4.5);
}

void creditCard(QPainter& p) { // a card with its magnetic stripe and chip
    p.setPen(QPen(QColor(40, 40, 120), 1.5));
    p.setBrush(QColor(90, 120, 210));
    p.drawRoundedRect(QRectF(2, 7, 28, 19), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawRect(QRectF(2.5, 11, 27, 4));
    p.setBrush(QColor(240, 200, 60));
    p.drawRect(QRectF(6, 18, 6, 4));
}

void asset(QPainter& p) { // a house
    p.setPen(QPen(QColor(120, 60, 20), 1.5));
    p.setBrush(QColor(210, 80, 60));
    p.drawPolygon(QPolygonF({QPointF(2, 15), QPointF(16, 3), QPointF(30, 15)}));
    p.setBrush(QColor(250, 230, 180));
    p.drawRect(QRectF(6, 15, 20, 14));
    p.setBrush(QColor(140, 90, 40));
    p.drawRect(QRectF(13, 20, 6, 9));
}

void sheet(QPainter& p, const QColor& ink) { // a sheet of paper with two lines
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 2, 18, 26));
    p.setPen(QPen(ink, 1.5));
    p.drawLine(QPointF(8, 8), QPointF(20, 8));
    p.drawLine(QPointF(8, 13), QPointF(18, 13));
}

// A sheet of paper marked with a round badge: a minus for a debt owed, a plus for one held.
void markedSheet(QPainter& p, const QColor& badge, bool plus) {
    sheet(p, QColor(160, 160, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(badge);
    p.drawEllipse(QPointF(23, 23), 7, 7);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(19, 22, 8, 2.5));
    if (plus)
        p.drawRect(QRectF(21.75, 19, 2.5, 8));
}

void liability(QPainter& p) { // an IOU owed
    markedSheet(p, QColor(200, 30, 30), false);
}

void creditorRights(QPainter& p) { // an IOU held
    markedSheet(p, QColor(30, 150, 50), true);
}

void investment(QPainter& p) { // a rising line chart
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawLine(QPointF(3, 3), QPointF(3, 29));
    p.drawLine(QPointF(3, 29), QPointF(29, 29));
    p.setPen(QPen(QColor(200, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(5, 24), QPointF(12, 17), QPointF(17, 21), QPointF(27, 7)}));
}

void other(QPainter& p) { // a wallet
    p.setPen(QPen(QColor(80, 50, 20), 1.5));
    p.setBrush(QColor(170, 110, 50));
    p.drawRoundedRect(QRectF(2, 8, 28, 19), 3, 3);
    p.setBrush(QColor(200, 140, 70));
    p.drawRoundedRect(QRectF(18, 13, 12, 9), 2, 2);
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(22, 17.5), 1.8, 1.8);
}

const Drawing kDrawings[] = {savings, checking, bank, cash, creditCard, asset, liability, creditorRights, investment, other};

QPixmap drawIcon(const Drawing& drawing, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    drawing(painter);
    return pixmap;
}

ZelImageList drawList(int size) {
    QList<QPixmap> images;
    for (const Drawing& drawing : kDrawings)
        images.append(drawIcon(drawing, size));
    return ZelImageList(QSize(size, size), frmZelResource::iconKeys(), images);
}

} // namespace

ZelImageList::ZelImageList(QSize imageSize, QStringList keys, QList<QPixmap> images)
    : m_imageSize(imageSize), m_keys(std::move(keys)), m_images(std::move(images)) {}

QPixmap ZelImageList::image(int index) const {
    return index >= 0 && index < m_images.size() ? m_images.at(index) : QPixmap();
}

QPixmap ZelImageList::image(const QString& key) const {
    return image(static_cast<int>(m_keys.indexOf(key)));
}

frmZelResource& frmZelResource::instance() {
    static frmZelResource* form = new frmZelResource; // lives as long as the process
    return *form;
}

frmZelResource::frmZelResource() : m_small(drawList(16)), m_large(drawList(32)) {}

const QStringList& frmZelResource::iconKeys() {
    static const QStringList keys = {
        QStringLiteral("Savings"),   QStringLiteral("Checking"),   QStringLiteral("Bank"),
        QStringLiteral("Cash"),      QStringLiteral("CreditCard"), QStringLiteral("Asset"),
        QStringLiteral("Liability"), QStringLiteral("CreditorRights"), QStringLiteral("Investment"),
        QStringLiteral("Other")};
    return keys;
}

rt::Variant frmZelResource::imageListObject(IconSize) {
    // The platform's Variant holds no object references, so the lists are reached through
    // frmZelResource::instance(); the query answers Empty for them.
    return rt::Variant();
}
