/*
 * Replaces the field's whole text; `substr` leaves shorter text uncut.
 */
#include "core/text_field.h"

void AssignText(std::string& field, std::string_view text) {
    field.assign(text.substr(0, TEXT_FIELD_LIMIT));
}
