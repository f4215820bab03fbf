#pragma once

// Everything a record type needs: the field declarations, the writer and the reader.
#include "engine/json/Field.h"
#include "engine/json/Reader.h"
#include "engine/json/Traits.h"
#include "engine/json/Writer.h"
