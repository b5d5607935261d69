-- The fire-code limits that the compartment and evacuation checks look up. The program ships the tables without rows:
-- the limits are legal values that each office takes from the codes it works to. docs/fire.md shows how to fill them.
-- Every row names its code and clause in NormativeSource; rows of one NormativeSource form one group in the pickers.

-- Largest compartment areas, square metres.
CREATE TABLE tbl_FireCompartment (
    id INTEGER PRIMARY KEY,
    RoomFunction TEXT,
    BuildCategoryId TEXT,
    FireResistanceId TEXT,
    Level TEXT,
    AreaNoSprinkling TEXT,
    AreaWithSprinkling TEXT,
    NormativeSource TEXT
);

-- Largest straight-line distances from any point of a room to its evacuation door, metres.
CREATE TABLE tbl_IndoorEvacuationDistance (
    id INTEGER PRIMARY KEY,
    BuildNameId TEXT,
    FireResistanceId TEXT,
    EvacuationValueNofireExtinguisher TEXT,
    EvacuationValuefireExtinguisher TEXT,
    NormativeSource TEXT
);

-- Largest distances from a room door to the nearest safety exit along a walkway, metres, by where the door lies.
CREATE TABLE tbl_EvacuationDistance (
    id INTEGER PRIMARY KEY,
    TypeOfEvacuationWalkway TEXT,
    BuildNameId TEXT,
    FireResistanceId TEXT,
    EvacuationValueNofireExtinguisher TEXT,
    EvacuationValuefireExtinguisher TEXT,
    NormativeSource TEXT
);
