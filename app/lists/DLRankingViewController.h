/*
 * Names the icon ranking screen as its own final type, with a create that returns it shared.
 */
#pragma once
// The icon download ranking (see RankingViewController).
#include <memory>

#include "lists/RankingViewController.h"

class DLRankingViewController final : public RankingViewController<IconRankingKind> {
public:
    static std::shared_ptr<DLRankingViewController> create() { return std::make_shared<DLRankingViewController>(); }
};
