#pragma once
// The readable form-data format:
//
//   object MainForm: TMainForm
//     Caption = 'Setup'              strings in single quotes, '' for a quote
//     Font.Height = -11              nested properties with dots
//     Anchors = [akLeft, akTop]      sets
//     Lines = ('first' 'second')     string lists
//     Picture = resource('board.jpg')  embedded pictures
//     Menu = MainMenu1               references and event handlers by name
//     object BoardImage1: TBoardImage   children nested in their parent
//     end
//   end
#include "platform/Classes.h"

// Creates the objects of Text in order, with the loading state set, owned by Root; sets
// their properties; resolves references once every object exists; then calls Loaded.
// Malformed data raises EFormDataError naming SourceName, the line and the problem.
void ReadFormData(TComponent& Root, const String& Text, const String& SourceName);
