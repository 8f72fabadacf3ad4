/*
 * Declares the wallpaper download ranking screen; its behaviour comes from RankingViewController
 * with WallpaperRankingKind, and it adds a shared-pointer factory.
 */
#pragma once
// The wallpaper download ranking (see RankingViewController).
#include <memory>

#include "lists/RankingViewController.h"

class WallpaperDLRankingViewController final : public RankingViewController<WallpaperRankingKind> {
public:
    static std::shared_ptr<WallpaperDLRankingViewController> create() { return std::make_shared<WallpaperDLRankingViewController>(); }
};
