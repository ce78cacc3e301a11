// Runs the prediction with an allocator that refuses the working tables, to see the real allocation
// failure path. This file replaces the global operator new, so it is a program of its own.
#include "analysis/predict.h"
#include "history_fixture.h"
#include "support/recording_messages.h"
#include "support/refusing_allocator.h"

#include <gtest/gtest.h>

#include <new>

namespace {

TEST(PredictAllocation, WorkingTablesThatCannotBeHadGiveTheMessage) {
    THistory h;
    AddDraws(h, 3, 1, {123, 456, 789, 12});
    TRecordingMessages messages;
    messages.messages.reserve(4);
    TRanking r;
    RefusingAllocator::RefuseFrom = sizeof(TFollowPercent); // the working tables are larger than this
    const bool ok = PredictDigits(h, 0, {0, 0}, {3, -1}, 5, r);
    RefusingAllocator::RefuseFrom = 0;
    EXPECT_FALSE(ok);
    EXPECT_EQ(messages.warnings(), (std::vector<std::string>{"メモリーのアロケーションに失敗しました"}));

    // With memory to be had the same call works.
    messages.clear();
    EXPECT_TRUE(PredictDigits(h, 0, {0, 0}, {3, -1}, 5, r));
    EXPECT_TRUE(messages.messages.empty());
}

TEST(PredictAllocation, WholePredictionNamesTheScoringStep) {
    THistory h;
    AddDraws(h, 3, 1, {123, 456, 789, 12});
    TRecordingMessages messages;
    messages.messages.reserve(4);
    TPredictRequest request;
    request.PredictNum = 5;
    request.RangeKind = prOrders;
    request.StartOrder = 1;
    request.EndOrder = 4;
    TPredictResult result;
    result.Candidates.reserve(16);
    RefusingAllocator::RefuseFrom = sizeof(TFollowPercent);
    const bool ok = RunPrediction(h, request, result);
    RefusingAllocator::RefuseFrom = 0;
    EXPECT_FALSE(ok);
    EXPECT_EQ(result.FailedStep, TPredictStep::Scoring);
    EXPECT_EQ(messages.warnings(), (std::vector<std::string>{"メモリーのアロケーションに失敗しました"}));
}

} // namespace
