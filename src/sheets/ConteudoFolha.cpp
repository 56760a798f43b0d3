/*
 * Turns a payee's documents into net amounts and their sum, which both detail layouts use.
 */
#include "sheets/ConteudoFolha.h"

namespace ConteudoFolha {

Documentos Documentos::de(const CFornecedores& fornecedor, bool parciaisUmDocumento)
{
    Documentos r;
    const bool parciais = parciaisUmDocumento || fornecedor.CCFacturas.Count() > 1;
    for (const CFacturas& documento : fornecedor.CCFacturas) {
        const Montante liquido = documento.Valor - documento.ValDesc;
        Documento d;
        if (!fornecedor.Interno)
            d.numero = documento.Numero;
        d.data = documento.Data;
        // Without a partial the net amount still enters the sum, so the payee's total never
        // depends on the option.
        if (parciais)
            d.parcial = liquido;
        r.documentos.push_back(d);
        r.soma += liquido;
    }
    return r;
}

} // namespace ConteudoFolha
