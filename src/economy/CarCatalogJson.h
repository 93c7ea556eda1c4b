#pragma once

#include "economy/CarCatalog.h"

#include <string>

// The car catalogue's text form. Members a model does not know are ignored, and a model
// without a "body" gets the default one; the first fault found is reported as
// "<source>: <field>: <what was expected>".
struct CarCatalogJson {
    static CarCatalogResult Parse(const std::string& text, const std::string& source);
};
