#pragma once

#include "Patience.h"

#include <QPoint>
#include <QString>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest/QTest>

// Looking into a page of the web view as a test does: scripts run beside the page, in a world
// of their own, never in the page's, so they work on pages that may run no script. Header
// only, for the tests that link the web engine.

// The result of `script` run beside the page of `view`; an invalid value when none came.
inline QVariant EvaluateInPage(QWebEngineView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, PatienceMs))
        return {};
    return result;
}

// The centre of the first element that `selector` finds, in the view's pixels; a null point
// when there is none.
inline QPoint CentreOfElement(QWebEngineView *view, const QString &selector)
{
    const QVariantList centre =
        EvaluateInPage(view,
                       QStringLiteral("(function(){var e=document.querySelector('%1');if(!e)return null;"
                                      "var r=e.getBoundingClientRect();"
                                      "return [r.left + r.width / 2, r.top + r.height / 2];})()")
                           .arg(selector))
            .toList();
    return centre.size() == 2 ? QPoint(int(centre.at(0).toDouble()), int(centre.at(1).toDouble())) : QPoint();
}

// Whether the page has loaded whole, its pictures too (those that failed included): what a page
// would do on its own at its load it has done by then.
inline bool PageLoadedWhole(QWebEngineView *view)
{
    return EvaluateInPage(
               view, QStringLiteral("document.readyState === 'complete' && "
                                    "Array.from(document.images).every(function(i){return i.complete;})"))
        .toBool();
}

// Whether the page has drawn two frames since this was first asked of it: only a drawn page
// takes the clicks a test gives it. Asked again until it answers true.
inline bool PageHasDrawn(QWebEngineView *view)
{
    return EvaluateInPage(view, QStringLiteral("if (window.korvelFramesDrawn === undefined) {"
                                               "  window.korvelFramesDrawn = 0;"
                                               "  requestAnimationFrame(function(){ requestAnimationFrame("
                                               "    function(){ window.korvelFramesDrawn = 2; }); });"
                                               "}"
                                               "window.korvelFramesDrawn === 2"))
        .toBool();
}
