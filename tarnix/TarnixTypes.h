#pragma once
// The control's enumerations and the value types its properties use: colours in the
// OLE form (&H00BBGGRR or &H800000nn for a system colour), fonts and pictures as shared
// objects compared by identity.
#include <QFont>
#include <QMetaType>
#include <QObject>
#include <cstdint>
#include <memory>

namespace tarnix {
Q_NAMESPACE

enum TarnixStyleConstants : qint32 { txcStandard = 0, txcCustom = 1 };
Q_ENUM_NS(TarnixStyleConstants)

enum TarnixStatusConstants : qint32 { txcUp = 0, txcDown = 1 };
Q_ENUM_NS(TarnixStatusConstants)

enum TarnixBorderStyleConstants : qint32 {
    txcSolid = 0,
    txcDash = 1,
    txcDot = 2,
    txcDashDot = 3,
    txcDashDotDot = 4,
    txcInvisible = 5,
    txcInsideSolid = 6
};
Q_ENUM_NS(TarnixBorderStyleConstants)

enum TarnixAlignConstants : qint32 {
    txcAlignNone = 0,
    txcAlignTop = 1,
    txcAlignBottom = 2,
    txcAlignLeft = 3,
    txcAlignRight = 4,
    txcAlignTopLeft = 5,
    txcAlignTopMiddle = 6,
    txcAlignTopRight = 7,
    txcAlignMiddleLeft = 8,
    txcAlignMiddle = 9,
    txcAlignMiddleRight = 10,
    txcAlignBottomLeft = 11,
    txcAlignBottomMiddle = 12,
    txcAlignBottomRight = 13
};
Q_ENUM_NS(TarnixAlignConstants)

// A colour as the control stores and saves it: &H00BBGGRR, or &H800000nn for system colour nn.
using OleColor = quint32;

// A font object. The surface prints in the very object it was handed; two objects with
// equal attributes are still two fonts.
using TxFontRef = std::shared_ptr<QFont>;

class TxPicture;
// A picture object, shared: the control holds the object it received, never a copy.
using TxPictureRef = std::shared_ptr<const TxPicture>;

// Geometry of the surface against the container: 15 twips make a pixel.
inline constexpr float kTwipsPerPixel = 15.0f;

} // namespace tarnix

Q_DECLARE_METATYPE(tarnix::TxFontRef)
Q_DECLARE_METATYPE(tarnix::TxPictureRef)
