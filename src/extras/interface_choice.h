#pragma once
// The basic or experts' interface choice is a setting: settings/interface_choice.h.
