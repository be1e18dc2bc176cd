// The author's particulars, shown by the author window and, for the e-mail
// address, by the main window's greeting. Whoever ships the program puts
// the real author's particulars here; the ones below are placeholders.
#pragma once

namespace author {

// Professional title and full name (the author window's heading).
inline constexpr const char* TitleAndName = "Lic. Nombre Apellido";
// The school where the author teaches.
inline constexpr const char* School = "Escuela de Ejemplo N° 1";
// The laboratory of the author's doctoral fellowship.
inline constexpr const char* Laboratory = "Laboratorio de Ejemplo";
// The institution that grants the fellowship: abbreviation and full name.
inline constexpr const char* InstitutionAbbreviation = "IDE";
inline constexpr const char* InstitutionName = "Institución de Ejemplo";
// The title of the author's thesis.
inline constexpr const char* Thesis = "Título de la tesis de ejemplo";
// Abbreviations of the faculty and the university, and their city.
inline constexpr const char* Faculty = "FDE";
inline constexpr const char* University = "UDE";
inline constexpr const char* City = "Ciudad de Ejemplo";
// The research programme in which the author works.
inline constexpr const char* Programme = "Programa de Investigación de Ejemplo";
// Contact: e-mail address, telephone number with its area code, web site.
inline constexpr const char* Email = "autor@example.org";
inline constexpr const char* AreaCode = "011";
inline constexpr const char* Telephone = "5555-0100";
inline constexpr const char* WebSite = "http://www.example.org/";

}  // namespace author
