// The formulas of the area calculator: + - * / ^, brackets, and the functions v (square root), L (common logarithm),
// and s, c and t (of degrees). A sign may stand at the start and after an opening bracket only.
#pragma once

#include "host/base/wide_string.h"

enum class FormulaStatus { Ok, Unbalanced, BadNumber, DivisionByZero, Malformed, MissingOperand, TooLong };

FormulaStatus EvaluateFormula(const CString& formula, double& result);

// The two steps of that. In the postfix text a blank follows each number and operator.
FormulaStatus ConvertToPostfix(const CString& infix, CString& postfix);
FormulaStatus EvaluatePostfix(const CString& postfix, double& result);
