/*
 * Lets the library's tests read a button's private state without adding public members to Ostrel.
 * Each static accessor reads one field of the button's OstrelPrivate through its `d` pointer, so a
 * test can check the colour scheme, the layout, the input flags and how the caches are used.
 */
#pragma once

#include "Ostrel.h"
#include "OstrelPrivate.h"

namespace Tulbutton {

// What the paint routine and the input handling of a button read, for the library's own tests.
struct OstrelProbe
{
    static const SchemeColors &scheme(const Ostrel &b) { return b.d->m_scheme; }
    static const CaptionGeometry &captionGeometry(const Ostrel &b) { return b.d->m_geometry; }
    static const EdgeRect &innerRect(const Ostrel &b) { return b.d->m_innerRect; }
    static QSize pictureSize(const Ostrel &b) { return {b.d->m_pictureWidth, b.d->m_pictureHeight}; }
    static std::optional<QChar> accessKey(const Ostrel &b) { return b.d->m_accessKey; }
    static bool isHovering(const Ostrel &b) { return b.d->m_isHovering; }
    static bool hasFocusState(const Ostrel &b) { return b.d->m_hasFocus; }
    static int lastState(const Ostrel &b) { return b.d->m_lastState; }
    static bool paintingOn(const Ostrel &b) { return b.d->m_paintingOn; }
    static quint64 paintCount(const Ostrel &b) { return b.d->m_paintCount; }
    // A test can compare made() on this cache before and after a paint to tell whether the paint
    // reused a scaled window.
    static const ScaledPictureCache &scaledPictures(const Ostrel &b) { return b.d->m_pictures; }
    static const CaptionMaskCache &captionMasks(const Ostrel &b) { return b.d->m_captions; }
};

} // namespace Tulbutton
