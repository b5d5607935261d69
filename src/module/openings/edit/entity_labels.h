// The labels of all that bears one: openings, corner and band windows, and dormers.
#pragma once

#include "package/entities/openings/label_rules.h"

class AcDbEntity;

// Empty for any other entity.
CString GetEntityLabel(const AcDbEntity& entity);
AutoLabel GetEntityAutoLabel(const AcDbEntity& entity);
// The entity is open for write.
void SetEntityLabel(AcDbEntity& entity, const CString& label);

// Whether the two are numbered in one series, whatever their sizes.
bool IsSameLabelClass(const AcDbEntity& first, const AcDbEntity& second);

// The label of an equal one among `others`, or else `lead` ("C" or "C-") with the next number that they leave free.
CString MakeSequenceLabel(const AcDbEntity& entity, const CString& lead, const std::vector<const AcDbEntity*>& others);
