#pragma once
// The boxes the press scripts show for the program's own checks.
namespace refcalc {

inline constexpr const char *NoConvergenceMessage = "Расчет не сходится !!! Измените условия";
inline constexpr const char *AmbientBelowBoilingMessage =
    "Окружающая температура ниже температуры кипения !!! Измените условия";
inline constexpr const char *EvaporatorAreaMessage = "Увеличьте площадь испарителя !!!";
inline constexpr const char *CondenserNotCoolingMessage =
    "Увеличьте площадь конденсатора (фреон не остывает) !!!";
inline constexpr const char *CondenserNotCondensingMessage =
    "Увеличьте площадь конденсатора (фреон не конденсируется) !!!";

} // namespace refcalc
