// The header of a generated file.
#pragma once
