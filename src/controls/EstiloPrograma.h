#pragma once

#include <QProxyStyle>

// The platform's own style, but for the icons of buttons a window seldom
// shows (a menu bar's or a tool bar's overflow button): those are read from
// their pictures when first drawn, not when the window is built. Every
// window with a menu bar makes such a button, hidden until its items do not
// fit; reading its picture would load the image readers before the first
// window could show. Drawn, the icon is the platform style's own.
class EstiloPrograma : public QProxyStyle {
public:
    EstiloPrograma();

    QIcon standardIcon(StandardPixmap icone, const QStyleOption* opcao = nullptr,
                       const QWidget* widget = nullptr) const override;
};
