/*
 * Room codes are counted on in two ways, one that drops leading zeros and one that keeps short
 * ones, and the next free number is taken from the rooms of the current drawing.
 */
#include "module/rooms/room_codes.h"

#include <gtest/gtest.h>

#include "package/entities/rooms/space.h"
#include "package/services/drawing.h"
#include "support/editor_fixture.h"

TEST(RoomCodes, TheLastRunOfDigitsCountsOn) {
    // Zeros in front go, so A007 gives A8, and a code without digits gets a 1 in front. The
    // longest case has 22 digits, more than a 64-bit integer holds.
    const std::pair<CString, CString> cases[] = {
        {L"1001", L"1002"},  {L"A09", L"A10"},
        {L"A007", L"A8"},    {L"F1-12", L"F1-13"},
        {L"12号", L"13号"},  {L"ABC", L"1ABC"},
        {L"", L"1"},         {L"20260101001", L"20260101002"},
        {L"A999", L"A1000"}, {L"3201050012026010199999", L"3201050012026010200000"}};
    for (const auto& [code, next] : cases)
        EXPECT_EQ(IncreaseCodeString(code).Utf8(), next.Utf8());
}

TEST(RoomCodes, RenumberingKeepsTheFormOfTheFirstCode) {
    // Four digits keep their zeros, five do not: 0001 gives 0002, but 00001 gives 2.
    const std::pair<CString, CString> cases[] = {
        {L"A01", L"A02"},     {L"A09", L"A10"},
        {L"0001", L"0002"},   {L"00001", L"2"},
        {L"101室", L"102室"}, {L"3号楼12", L"3号楼13"},
        {L"A099", L"A100"},   {L"99999999999999999999室", L"100000000000000000000室"}};
    for (const auto& [code, next] : cases) {
        RoomCodeParts parts = ParseRoomCode(code);
        parts.CountOn();
        EXPECT_EQ(parts.Text().Utf8(), next.Utf8());
    }
}

class RoomNumbers : public Editor {};

TEST_F(RoomNumbers, TheNextFollowsTheHighestOfTheDrawing) {
    EXPECT_EQ(GetNextRoomNumber().Utf8(), "1001");
    // Letters in front are ignored when the codes are compared, and they are not carried into the
    // next number.
    for (const wchar_t* code : {L"1005", L"A2003", L"0"}) {
        auto room = std::make_unique<TDbSpace>();
        room->code = code;
        AddToMSpace(std::move(room));
    }
    EXPECT_EQ(GetNextRoomNumber().Utf8(), "2004");
    auto room = std::make_unique<TDbSpace>();
    room->code = L"B99999999999999999999";
    AddToMSpace(std::move(room));
    EXPECT_EQ(GetNextRoomNumber().Utf8(), "100000000000000000000");
}
