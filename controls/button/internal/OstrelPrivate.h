/*
 * Holds everything one Ostrel button keeps between calls, in four groups: its stored properties,
 * the layout and painting state, the input state and the ambient state. The painting fields mirror
 * the members of PaintContext, which one paint reads. The caption masks, scaled pictures, caption
 * mode and text colour outlast a single paint, so each paint can reuse what the last one made.
 */
#pragma once

#include "CaptionLayout.h"
#include "CaptionMaskCache.h"
#include "ColorScheme.h"
#include "EdgeRect.h"
#include "MousePointer.h"
#include "OstrelTypes.h"
#include "ScaledPicture.h"

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTimer>

#include <optional>

// The state one Ostrel button keeps.
struct OstrelPrivate
{
    // properties
    Tulbutton::ButtonTypes m_buttonType = Tulbutton::Windows32Bit;
    Tulbutton::ColorTypes m_colorScheme = Tulbutton::UseWindows;
    Tulbutton::PicPositions m_picturePosition = Tulbutton::cbLeft;
    Tulbutton::fx m_specialEffect = Tulbutton::cbNone;
    Tulbutton::OleColor m_backColor = 0;
    Tulbutton::OleColor m_backOver = 0;
    Tulbutton::OleColor m_foreColor = 0;
    Tulbutton::OleColor m_foreOver = 0;
    // The default mask colour is the same 0xC0C0C0 that SchemeInputs and BlitOptions start from.
    Tulbutton::OleColor m_maskColor = 0xC0C0C0;
    bool m_useMaskColor = true;
    bool m_useGreyscale = false;
    bool m_handPointer = false;
    QPixmap m_pictureNormalPixmap;
    QPixmap m_pictureOverPixmap;
    QImage m_pictureNormal; // prepared for drawing
    QImage m_pictureOver;
    QString m_caption;
    bool m_enabled = true;
    bool m_softBevel = false;
    bool m_showFocusRect = true;
    bool m_checkBoxBehaviour = false;
    bool m_value = false;
    // the control's window: its pointer code and icon
    qint16 m_windowPointer = Tulbutton::PointerDefault;
    QPixmap m_windowIcon;

    // layout and painting state
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    Tulbutton::SchemeColors m_scheme;
    Tulbutton::CaptionGeometry m_geometry;
    Tulbutton::EdgeRect m_innerRect;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    QImage m_surface;
    QImage m_background; // the captured background of the `Transparent` style
    // Mutable, so that const members can still fill the caption and picture caches; their
    // capacities are 4 masks and 6 windows.
    mutable Tulbutton::CaptionMaskCache m_captions;
    mutable Tulbutton::ScaledPictureCache m_pictures;
    qint32 m_captionMode = 0;
    Tulbutton::RgbValue m_textColor = 0;
    int m_lastState = 0;
    QString m_lastCaption;
    bool m_paintingOn = true;
    bool m_capturingBackground = false;
    QTimer m_captureTimer; // the background is grabbed when it fires
    quint64 m_paintCount = 0;

    // input state
    quint8 m_lastButton = 0;
    quint8 m_lastKey = 0;
    bool m_hasFocus = false;
    bool m_isHovering = false;
    bool m_releaseEndsDoubleClick = false;
    QTimer m_overTimer;
    std::optional<QChar> m_accessKey;
    int m_shortcutId = 0;

    // ambient
    bool m_userMode = true;
    bool m_displayAsDefault = false;
    bool m_applyingFont = false;
};
