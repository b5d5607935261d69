// The package's edition: kyv.ini's [Product] ProductId, beside EName. A few dialogs and toolbars differ by edition.
#pragma once

namespace Edition {
inline constexpr int kGeneric = 1;
// OK in the customisation leaves the toolbar menu, the shortcut keys and the aliases as they are; 应用 writes them.
inline constexpr int kAppliedCustomisation = 2;
// The room search always tells inner walls from outer ones.
inline constexpr int kInOutRooms = 5;
inline constexpr int kInOutRoomsToo = 9;
// The gable roof dialog has no wall-top reference, and one caption for both of its templates.
inline constexpr int kPlainGable = 7;
// The floor table has no elevation or opening tools.
inline constexpr int kRecordsOnly = 12;
// Buildings keep a footprint area and whether they are crowded; the floor table is that of kRecordsOnly.
inline constexpr int kCrowding = 14;
// Buildings keep their city and climate zone; the floor table is that of kRecordsOnly.
inline constexpr int kClimate = 15;
// Buildings keep a footprint area; the floor table is that of kRecordsOnly.
inline constexpr int kFootprint = 16;

// The editions whose customisation writes its files on 应用 only.
inline bool WritesCustomisationOnOk(int edition) {
    return edition != kAppliedCustomisation && edition != kCrowding && edition != kClimate && edition != kFootprint;
}
}  // namespace Edition

// Read when the module loads; the generic edition until then, or when kyv.ini names none.
inline int g_nProductId = Edition::kGeneric;

// kyv.ini's edition: the generic one when the file, the key or a positive whole number is missing.
int ReadProductId();
