/*
 * Gives the generic ranking screen the stamp Kind and a shared-pointer factory.
 */
#pragma once
// The stamp download ranking (see RankingViewController).
#include <memory>

#include "lists/RankingViewController.h"

class StampDLRankingViewController final : public RankingViewController<StampRankingKind> {
public:
    static std::shared_ptr<StampDLRankingViewController> create() { return std::make_shared<StampDLRankingViewController>(); }
};
