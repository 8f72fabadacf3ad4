#pragma once
// A screen whose ads stop while the application is in the background. Implemented by exactly the
// home screen, the three detail screens, the user's own page and other users' pages: the
// application delegate sends these to the screen in front (its main view) when the application
// leaves and re-enters the foreground, and to no other screen.
class AdLoadingScreen {
public:
    virtual ~AdLoadingScreen() = default;
    virtual void stopLoadAdView() = 0;
    virtual void restartLoadAdView() = 0;
};
